/*
 * Builds the metadata an exported frame carries from its provenance: a description, the software
 * name, an XMP packet and a small little-endian TIFF directory of ASCII tags for EXIF.
 * imageMetadata derives the description once and passes it to both the XMP packet and the TIFF
 * directory, so the two always agree. Text placed in XML goes through xmlSafe first.
 */
#include "ProvenanceMetadata.h"

#include <QtEndian>
#include <vector>

namespace kf {

namespace {

// XML 1.0 refuses most control characters, and a file name may hold any byte but "/" and NUL.
QString xmlSafe(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            // Advancing past the low half here keeps the next pass from seeing it alone and
            // replacing it.
            out += text.at(++i);
        } else if (c.isSurrogate() ||
                   (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') ||
                   c.unicode() == 0xfffe || c.unicode() == 0xffff) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    // Escaping comes after the replacement, so "<", "&" and quotes in a name cannot break the
    // element; for example, "A&B.mp4" becomes "A&amp;B.mp4".
    return out.toHtmlEscaped();
}

QByteArray xmpPacket(const FrameProvenance& p, const QString& description) {
    // The multi-argument arg fills every placeholder in one pass, so a "%2" inside a file name or
    // description is left as text rather than substituted again.
    const QString packet =
        QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "  <rdf:Description rdf:about=\"\"\n"
                       "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                       "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                       "    xmlns:kf=\"%1\">\n"
                       "   <dc:source>%2</dc:source>\n"
                       "   <dc:description>\n"
                       "    <rdf:Alt>\n"
                       "     <rdf:li xml:lang=\"x-default\">%3</rdf:li>\n"
                       "    </rdf:Alt>\n"
                       "   </dc:description>\n"
                       "   <xmp:CreatorTool>%4</xmp:CreatorTool>\n"
                       "   <kf:PresentationTime>%5</kf:PresentationTime>\n"
                       "   <kf:FrameNumber>%6</kf:FrameNumber>\n"
                       "  </rdf:Description>\n"
                       " </rdf:RDF>\n"
                       "</x:xmpmeta>\n"
                       "<?xpacket end=\"r\"?>")
            .arg(QLatin1String(kFrameXmpNamespace), xmlSafe(p.sourceFileName), xmlSafe(description),
                 xmlSafe(p.software), provenanceSeconds(p), QString::number(p.frameNumber));
    return packet.toUtf8();
}

// One IFD of ASCII entries in little-endian TIFF. EXIF calls the type ASCII, but readers take
// the bytes as UTF-8, as other writers put them, so names in any script come through.
class TiffAsciiDirectory {
public:
    // ASCII values end at their first NUL, so NULs inside the text become spaces. The single NUL
    // appended afterwards counts in the entry's length; for example, "abc" is stored as 4 bytes.
    void add(quint16 tag, const QString& text) {
        QByteArray bytes = text.toUtf8();
        bytes.replace('\0', ' ');
        bytes.append('\0');
        entries_.push_back({tag, bytes});
    }

    QByteArray bytes() const {
        constexpr quint32 kHeaderSize = 8;
        const auto count = static_cast<quint16>(entries_.size());
        // Each directory has a 2-byte count, 12 bytes per entry and a 4-byte next offset. With
        // three entries that is 2 + 36 + 4 = 42 bytes, so the first value kept outside the entries
        // starts at offset 8 + 42 = 50.
        const quint32 directorySize = 2 + 12 * quint32(count) + 4;
        QByteArray out("II*\0", 4);
        appendLE32(out, kHeaderSize);
        appendLE16(out, count);
        quint32 dataOffset = kHeaderSize + directorySize;
        QByteArray data;
        // Tags must be in ascending order; the caller adds them so.
        for (const Entry& entry : entries_) {
            appendLE16(out, entry.tag);
            appendLE16(out, 2); // ASCII
            appendLE32(out, static_cast<quint32>(entry.value.size()));
            // A value of up to 4 bytes sits in the entry itself, padded with NULs. A longer value
            // is stored after the directory, and the entry holds its offset.
            if (entry.value.size() <= 4) {
                out.append(entry.value.leftJustified(4, '\0'));
            } else {
                appendLE32(out, dataOffset + static_cast<quint32>(data.size()));
                data.append(entry.value);
                if (data.size() % 2)
                    data.append('\0'); // offsets are kept even
            }
        }
        appendLE32(out, 0); // no further directory
        return out + data;
    }

private:
    struct Entry {
        quint16 tag;
        QByteArray value;
    };

    static void appendLE16(QByteArray& out, quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        out.append(bytes, 2);
    }
    static void appendLE32(QByteArray& out, quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        out.append(bytes, 4);
    }

    std::vector<Entry> entries_;
};

constexpr quint16 kTagDocumentName = 0x010d;
constexpr quint16 kTagImageDescription = 0x010e;
constexpr quint16 kTagSoftware = 0x0131;

} // namespace

ImageMetadata imageMetadata(const FrameProvenance& provenance) {
    ImageMetadata metadata;
    // Empty provenance gives metadata with every field empty, so an encoder such as the PNG one
    // writes no text chunks for it.
    if (provenance.isEmpty())
        return metadata;
    metadata.description = provenanceDescription(provenance);
    metadata.software = provenance.software;
    metadata.xmp = xmpPacket(provenance, metadata.description);

    TiffAsciiDirectory exif;
    // The tags are added in ascending order (0x010d, 0x010e, 0x0131), which the TIFF directory
    // requires; bytes() does not sort them.
    exif.add(kTagDocumentName, provenance.sourceFileName);
    exif.add(kTagImageDescription, metadata.description);
    exif.add(kTagSoftware, provenance.software);
    metadata.exifTiff = exif.bytes();
    return metadata;
}

} // namespace kf
