#include "about/widgets/LicencesDialog.h"

#include "about/LibraryLicences.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace kf {

LicencesDialog::LicencesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LicencesWindow"));
    setWindowTitle(QStringLiteral("Libraries and Licences"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QString rows;
    const QString link = palette().color(QPalette::Link).name();
    for (const LibraryLicence& library : libraryLicences()) {
        rows += QStringLiteral("<tr><td style=\"padding:3px 14px 3px 0\"><b>%1</b><br>"
                               "<span style=\"font-size:small\">%2</span></td>"
                               "<td style=\"padding:3px 14px 3px 0\">%3</td>"
                               "<td style=\"padding:3px 0\"><a href=\"%4\" style=\"color:%5; "
                               "text-decoration:none\">Licence text</a></td></tr>")
                    .arg(library.library.toHtmlEscaped(), library.use.toHtmlEscaped(),
                         library.licence.toHtmlEscaped(),
                         QString::fromUtf8(library.licenceText.toEncoded()).toHtmlEscaped(), link);
    }
    auto* table = new QLabel(QStringLiteral("<p>Kestrel Frames is built on these libraries, "
                                            "each under its own licence:</p><table>") +
                             rows + QStringLiteral("</table>"));
    table->setObjectName(QStringLiteral("licenceTable"));
    table->setTextFormat(Qt::RichText);
    connect(table, &QLabel::linkActivated, this,
            [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    layout->addWidget(table);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace kf
