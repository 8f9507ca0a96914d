/*
 * Builds the About window as one fixed-size column, from top to bottom: the icon, the name, the
 * version and commit, a description, the program's terms, a button for the licences window, and
 * the row of site links. The dialog keeps its own copy of the config. The links are computed from
 * it once, at construction, so later changes elsewhere do not reach an open window. Following a
 * link hands it to the desktop. Each click on the button makes a new licences window that deletes
 * itself when closed.
 */
#include "about/widgets/AboutDialog.h"

#include "about/AboutCredits.h"
#include "about/LibraryLicences.h"
#include "about/widgets/LicencesDialog.h"
#include "about/widgets/ProgramIcon.h"
#include "buildinfo/BuildInfo.h"
#include "ui/AppPalette.h"
#include "ui/PaneLabel.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kf {

AboutDialog::AboutDialog(CitizenshipConfig config, QWidget* parent)
    : QDialog(parent), config_(std::move(config)) {
    setObjectName(QStringLiteral("AboutWindow"));
    //: The About window's title; %1 is the program's name.
    setWindowTitle(tr("About %1").arg(config_.appName));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 20);
    layout->setSpacing(6);
    // The window takes its contents' size and cannot be resized, so any widget added here also
    // changes the window's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("aboutIcon"));
    // The pixmap is 96 logical pixels scaled by the device pixel ratio, for example 192 device
    // pixels at ratio 2, so it stays sharp on dense screens.
    icon->setPixmap(programIcon(config_.accent).pixmap(QSize(96, 96), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addSpacing(6);

    auto* name = new PaneLabel(config_.appName);
    QFont nameFont = name->font();
    nameFont.setPixelSize(18);
    nameFont.setWeight(QFont::Bold);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);

    auto* version = new PaneLabel(tr("Version %1 (%2)").arg(build::version(), build::commit()),
                                  PaneLabel::Style::caption, PaneLabel::Tone::secondary);
    version->setObjectName(QStringLiteral("aboutVersion"));
    version->setAlignment(Qt::AlignCenter);
    // Making the label selectable lets the version and commit be copied into a report.
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(version);
    layout->addSpacing(8);

    auto* description =
        new PaneLabel(tr("Turns video files into still images."), PaneLabel::Style::callout);
    description->setAlignment(Qt::AlignCenter);
    description->setMinimumWidth(300); // room for the line of links beneath
    layout->addWidget(description);
    layout->addSpacing(8);

    auto* terms =
        new PaneLabel(programLicence(), PaneLabel::Style::caption, PaneLabel::Tone::secondary);
    terms->setObjectName(QStringLiteral("aboutLicence"));
    terms->setAlignment(Qt::AlignCenter);
    // Wrapping lets the long terms sentence break across lines instead of widening the fixed-size
    // window.
    terms->setWordWrap(true);
    layout->addWidget(terms);
    layout->addSpacing(8);

    auto* licences = new QPushButton(tr("Libraries and Licences…"));
    licences->setObjectName(QStringLiteral("licencesButton"));
    // With auto-default off, pressing Return in the dialog does not open the licences window.
    licences->setAutoDefault(false);
    connect(licences, &QPushButton::clicked, this, &AboutDialog::showLicences);
    auto* licencesRow = new QHBoxLayout;
    licencesRow->addStretch();
    licencesRow->addWidget(licences);
    licencesRow->addStretch();
    layout->addLayout(licencesRow);
    layout->addSpacing(10);

    credits_ = new QLabel;
    credits_->setObjectName(QStringLiteral("aboutCredits"));
    credits_->setAlignment(Qt::AlignCenter);
    credits_->setTextFormat(Qt::RichText);
    // The links are reached with Tab and followed with Return, as well as clicked.
    credits_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The link colour is read from the palette once, here; a later palette change does not
    // recolour the links.
    credits_->setText(creditsHtml(aboutLinks(config_), palette().color(QPalette::Link)));
    // With no links the label is hidden, so it leaves no empty gap at the bottom.
    credits_->setVisible(!credits_->text().isEmpty());
    connect(credits_, &QLabel::linkActivated, this,
            [](const QString& link) { QDesktopServices::openUrl(QUrl(link, QUrl::StrictMode)); });
    layout->addWidget(credits_);
}

void AboutDialog::showLicences() {
    // The window is parented to the About dialog, so it closes along with it. open() shows it
    // window-modal, and it deletes itself when closed.
    auto* licences = new LicencesDialog(this);
    licences->setAttribute(Qt::WA_DeleteOnClose);
    licences->open();
}

} // namespace kf
