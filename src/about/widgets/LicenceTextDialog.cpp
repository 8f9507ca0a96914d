/*
 * Shows one library's licence in a window that is reused for each library asked for. A stacked
 * widget holds two pages: a read-only monospace text page, and a page with the published address,
 * copy and open buttons and a problem line. showLicence chooses the page from installedLicenceText
 * and clears the other page. That way text() and address() always describe the current library,
 * and openInBrowser writes the problem line only when the desktop refuses the URL.
 */
#include "about/widgets/LicenceTextDialog.h"

#include "ui/PaneLabel.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kf {

LicenceTextDialog::LicenceTextDialog(QWidget* parent)
    : QDialog(parent), heading_(new PaneLabel), pages_(new QStackedWidget),
      text_(new QPlainTextEdit), address_(new PaneLabel), problem_(new PaneLabel) {
    setObjectName(QStringLiteral("LicenceTextWindow"));
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    heading_->setWordWrap(true);
    layout->addWidget(heading_);

    text_->setObjectName(QStringLiteral("licenceText"));
    text_->setReadOnly(true);
    // Not wrapping keeps the fixed line layout of licence files, such as aligned columns; long
    // lines scroll sideways instead.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    pages_->addWidget(text_);

    auto* web = new QWidget;
    auto* webLayout = new QVBoxLayout(web);
    webLayout->setContentsMargins(0, 8, 0, 0);
    webLayout->addWidget(
        new PaneLabel(tr("The text is not installed on this computer. It is published at:")));
    address_->setObjectName(QStringLiteral("licenceAddress"));
    // Plain text shows an address with "<" or "&" literally instead of reading it as markup.
    address_->setTextFormat(Qt::PlainText);
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    address_->setWordWrap(true);
    webLayout->addWidget(address_);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(tr("Copy Address"));
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(url_.toString()); });
    auto* open = new QPushButton(tr("Open in Browser"));
    open->setObjectName(QStringLiteral("openLicenceButton"));
    open->setAutoDefault(false);
    connect(open, &QPushButton::clicked, this, &LicenceTextDialog::openInBrowser);
    buttons->addWidget(copy);
    buttons->addWidget(open);
    buttons->addStretch();
    webLayout->addLayout(buttons);
    problem_->setObjectName(QStringLiteral("licenceProblem"));
    problem_->setWordWrap(true);
    webLayout->addWidget(problem_);
    webLayout->addStretch();
    pages_->addWidget(web);
    // A stretch of 1 gives the pages any extra height when the window is resized.
    layout->addWidget(pages_, 1);

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(close);
}

void LicenceTextDialog::showLicence(const LibraryLicence& library) {
    //: A window's title; %1 is a library's name.
    setWindowTitle(tr("%1 Licence").arg(library.library));
    heading_->setText(QStringLiteral("%1 — %2").arg(library.library, library.licence));
    url_ = library.licenceText;
    // Clearing here keeps one library's browser failure from showing under the next library.
    problem_->clear();
    if (const std::optional<QString> text = installedLicenceText(library)) {
        text_->setPlainText(*text);
        address_->clear();
        pages_->setCurrentWidget(text_);
    } else {
        text_->clear();
        address_->setText(url_.toString());
        // Index 1 is the web page, the second widget added to pages_.
        pages_->setCurrentIndex(1);
    }
}

QString LicenceTextDialog::text() const {
    return text_->toPlainText();
}

QString LicenceTextDialog::address() const {
    return address_->text();
}

QString LicenceTextDialog::problem() const {
    return problem_->text();
}

void LicenceTextDialog::openInBrowser() {
    // openUrl returns false when nothing could open the address. The message then stays until the
    // next showLicence clears it.
    if (!QDesktopServices::openUrl(url_))
        problem_->setText(tr("No browser could be started. Copy the address and open it by hand."));
}

} // namespace kf
