/*
 * Lists the program's terms, then each library as a row of a rich-text table. Each row's link is
 * "licence:" followed by the row's index. A click parses the index back and shows that licence in
 * one LicenceTextDialog, created on first use and reused after that. The library list is copied
 * once at construction, so the indices in the links always match libraries_.
 */
#include "about/widgets/LicencesDialog.h"

#include "about/widgets/LicenceTextDialog.h"
#include "ui/SingleWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace kf {

namespace {

// For example, the href "licence:3" opens libraries_[3].
const QString licenceScheme = QStringLiteral("licence:");

} // namespace

LicencesDialog::LicencesDialog(QWidget* parent) : QDialog(parent), libraries_(libraryLicences()) {
    setObjectName(QStringLiteral("LicencesWindow"));
    setWindowTitle(tr("Libraries and Licences"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* own = new QLabel(programLicence());
    own->setObjectName(QStringLiteral("programLicence"));
    own->setWordWrap(true);
    layout->addWidget(own);

    QString rows;
    // The link colour is read once, when the table is built.
    const QString link = palette().color(QPalette::Link).name();
    for (qsizetype i = 0; i < libraries_.size(); ++i) {
        const LibraryLicence& library = libraries_[i];
        // The text is shown here rather than handed to the desktop, which may have nothing to
        // open it with.
        rows += QStringLiteral("<tr><td style=\"padding:3px 14px 3px 0\"><b>%1</b><br>"
                               "<span style=\"font-size:small\">%2</span></td>"
                               "<td style=\"padding:3px 14px 3px 0\">%3</td>"
                               "<td style=\"padding:3px 0\"><a href=\"%4%5\" style=\"color:%6; "
                               "text-decoration:none\">%7</a></td></tr>")
                    .arg(library.library.toHtmlEscaped(), library.use.toHtmlEscaped(),
                         library.licence.toHtmlEscaped(), licenceScheme, QString::number(i), link,
                         tr("Licence text").toHtmlEscaped());
    }
    auto* table = new QLabel(
        QStringLiteral("<p>%1</p><table>%2</table>")
            .arg(tr("It is built on these libraries, each under its own licence:").toHtmlEscaped(),
                 rows));
    table->setObjectName(QStringLiteral("licenceTable"));
    table->setTextFormat(Qt::RichText);
    connect(table, &QLabel::linkActivated, this, [this](const QString& href) {
        bool ok = false;
        // The number is read before the prefix check, but both must hold. An href without the
        // prefix is ignored even when its tail is numeric, and an index outside the list is then
        // refused by showLicence.
        const int index = href.mid(licenceScheme.size()).toInt(&ok);
        if (href.startsWith(licenceScheme) && ok)
            showLicence(index);
    });
    layout->addWidget(table);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void LicencesDialog::showLicence(int index) {
    // Out-of-range indices, including negative ones, are silently ignored.
    if (index < 0 || index >= libraries_.size())
        return;
    if (!licenceText_)
        licenceText_ = new LicenceTextDialog(this);
    licenceText_->showLicence(libraries_[index]);
    licenceText_->show();
    bringForward(*licenceText_);
}

} // namespace kf
