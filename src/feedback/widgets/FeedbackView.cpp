/*
 * Builds and runs the feedback form. The constructor stacks a header, a divider and two pages: the
 * form with its footer, then the thank-you view. Every edit goes through readDraft, which copies
 * the widgets into draft_ and calls refresh. refresh turns draft_, phase_ and notice_ into the
 * status line, the enabled buttons and the page shown, and setPhase, copyReport and saveReport
 * call it after changing state. Whether config_.endpoint is set decides the form's shape: with it
 * the form asks for consent and posts through a FeedbackSubmitter; without it there is no consent
 * box, and the report is copied or saved as text.
 */
#include "feedback/widgets/FeedbackView.h"

#include "feedback/FeedbackReport.h"
#include "feedback/FeedbackSubmitter.h"
#include "feedback/widgets/ConsentBox.h"
#include "feedback/widgets/StatusMark.h"
#include "ui/AppPalette.h"
#include "ui/PaneLabel.h"
#include "ui/ProSegmented.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kf {

namespace {

// Red that reads on the light and the dark panel alike.
const QColor failureRed(0xE5, 0x48, 0x4D);

} // namespace

// refresh runs last because it touches widgets on both pages, thanks_, done_ and stack_ among
// them. The form goes in at index 0 and the thank-you view at 1, the index refresh switches to
// once the report is sent.
FeedbackView::FeedbackView(FeedbackConfig config, FeedbackEnvironment environment, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), environment_(std::move(environment)) {
    setFixedSize(460, 540);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("color: rgba(128, 128, 128, 0.35);"));
    layout->addWidget(divider);
    stack_ = new QStackedWidget;
    stack_->addWidget(buildForm());
    stack_->addWidget(buildThanks());
    layout->addWidget(stack_, 1);
    refresh();
}

// An endpoint means reports are posted and listed on the board; without one they stay unlisted, so
// buildForm leaves out the consent box. The value is also passed to the draft's validation.
ReportListing FeedbackView::listing() const {
    return config_.endpoint ? ReportListing::publicBoard : ReportListing::unlisted;
}

// Nothing counts as unsent while a post runs or after it succeeded, so Done never asks.
// Whitespace-only fields count as empty: a title of three spaces with the rest blank gives false.
// The type and the log box are ignored.
bool FeedbackView::hasUnsentWords() const {
    if (phase_.kind == FeedbackPhase::Kind::sent || phase_.kind == FeedbackPhase::Kind::sending)
        return false;
    return !(draft_.title.trimmed().isEmpty() && draft_.body.trimmed().isEmpty() &&
             draft_.reporter.trimmed().isEmpty() && draft_.email.trimmed().isEmpty());
}

// Without an endpoint there is no Send, so Copy Report takes Return. FeedbackWindow calls this
// after construction to mark its default button.
QPushButton* FeedbackView::defaultButton() const {
    if (phase_.kind == FeedbackPhase::Kind::sent)
        return done_;
    return config_.endpoint ? send_ : copy_;
}

QWidget* FeedbackView::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 16, 16, 16);
    auto* title = new PaneLabel(tr("Send Feedback"));
    title->setFont(pixelFont(title->font(), 13, QFont::DemiBold));
    row->addWidget(title);
    row->addStretch();
    // The same words go with the report: the sender sees everything said about the machine.
    auto* environmentLine =
        new PaneLabel(QStringLiteral("v") + environment_.versionDescription() +
                          QStringLiteral(" · ") + environment_.systemDescription(),
                      PaneLabel::Style::caption, PaneLabel::Tone::secondary);
    environmentLine->setObjectName(QStringLiteral("environmentLine"));
    row->addWidget(environmentLine);
    return header;
}

// Puts a caption above a line edit and adds the pair to `layout` with stretch 1, so the name and
// email fields share their row evenly. Each keystroke re-reads the whole draft through readDraft.
QLineEdit* FeedbackView::addField(QBoxLayout& layout, const QString& caption,
                                  const QString& placeholder, const QString& name) {
    auto* block = new QVBoxLayout;
    block->setSpacing(4);
    auto* label = new PaneLabel(caption, PaneLabel::Style::caption, PaneLabel::Tone::secondary);
    block->addWidget(label);
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    field->setObjectName(name);
    // The caption names the field to assistive technology too.
    label->setBuddy(field);
    block->addWidget(field);
    layout.addLayout(block, 1);
    connect(field, &QLineEdit::textChanged, this, &FeedbackView::readDraft);
    return field;
}

QWidget* FeedbackView::buildForm() {
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(14);

    // Each segment carries its type's wire value, which readDraft turns back into a FeedbackType.
    QList<ProSegmented::Item> types;
    for (FeedbackType type : allFeedbackTypes)
        types.append({label(type), wireValue(type), symbolName(type)});
    type_ = new ProSegmented(types);
    type_->setObjectName(QStringLiteral("typeControl"));
    //: The kind of report (bug, feature request, question), as a screen reader names it.
    type_->setAccessibleName(tr("Type"));
    type_->setSelection(wireValue(draft_.type));
    // Return belongs to Send: a dialog would otherwise make the first segment its default.
    for (int i = 0; i < types.size(); ++i)
        type_->segment(i)->setAutoDefault(false);
    // The selection is set before readDraft, which reads the type back from type_->selection()
    // rather than from the signal's value.
    connect(type_, &ProSegmented::selectionChanged, this, [this](const QVariant& value) {
        type_->setSelection(value);
        readDraft();
    });
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(type_);
    typeRow->addStretch();
    layout->addLayout(typeRow);

    auto* titleRow = new QHBoxLayout;
    title_ = addField(*titleRow, tr("Title"), tr("A short summary"), QStringLiteral("titleField"));
    layout->addLayout(titleRow);

    auto* description = new QVBoxLayout;
    description->setSpacing(4);
    auto* bodyLabel =
        new PaneLabel(tr("Description"), PaneLabel::Style::caption, PaneLabel::Tone::secondary);
    description->addWidget(bodyLabel);
    body_ = new QPlainTextEdit;
    body_->setObjectName(QStringLiteral("bodyField"));
    bodyLabel->setBuddy(body_);
    body_->setMinimumHeight(130);
    // Tab moves on to the next field instead of typing a tab into the description.
    body_->setTabChangesFocus(true);
    connect(body_, &QPlainTextEdit::textChanged, this, &FeedbackView::readDraft);
    description->addWidget(body_, 1);
    layout->addLayout(description, 1);

    auto* sender = new QHBoxLayout;
    sender->setSpacing(10);
    reporter_ =
        addField(*sender, tr("Name (optional)"), tr("Anonymous"), QStringLiteral("reporterField"));
    email_ = addField(*sender, tr("Email (optional)"), tr("so I can reply"),
                      QStringLiteral("emailField"));
    layout->addLayout(sender);

    // The box exists only when a log provider is configured; readDraft treats a missing box as
    // unticked.
    if (config_.logProvider) {
        attachLog_ = new QCheckBox(tr("Attach recent diagnostic log"));
        attachLog_->setObjectName(QStringLiteral("attachLogBox"));
        connect(attachLog_, &QCheckBox::toggled, this, [this](bool on) {
            // Fetched once, now: the report carries the log of the moment the box was ticked.
            draft_.attachedLog = on ? config_.logProvider() : std::nullopt;
            readDraft();
        });
        layout->addWidget(attachLog_);
    }

    // Only a public board asks for consent. readDraft and refresh treat a null consent_ as no
    // consent and nothing needing attention.
    if (listing() == ReportListing::publicBoard) {
        consent_ = new ConsentBox(tr("This may be listed publicly on the feedback board."),
                                  config_.accent);
        consent_->setObjectName(QStringLiteral("consentBox"));
        connect(&consent_->checkBox(), &QCheckBox::toggled, this, &FeedbackView::readDraft);
        layout->addWidget(consent_);
    } else {
        auto* note = new PaneLabel(
            tr("This build of Kestrel Frames has no feedback address, so nothing is sent from "
               "here. Copy or save the report, then pass it on to whoever provides your copy of "
               "the program."),
            PaneLabel::Style::caption, PaneLabel::Tone::secondary);
        note->setObjectName(QStringLiteral("destinationNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }

    layout->addWidget(buildFooter());
    return form;
}

QWidget* FeedbackView::buildFooter() {
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    statusIcon_ = new QLabel;
    statusIcon_->setObjectName(QStringLiteral("statusIcon"));
    statusIcon_->setAlignment(Qt::AlignTop);
    statusIcon_->setContentsMargins(0, 2, 0, 0); // level with the first line of text
    statusText_ = new QLabel;
    statusText_->setObjectName(QStringLiteral("statusLine"));
    statusText_->setWordWrap(true);
    statusText_->setFont(pixelFont(statusText_->font(), 11));
    // The status is capped at two lines: with a line spacing of 14 px the label is at most 30 px
    // tall.
    statusText_->setMaximumHeight(QFontMetrics(statusText_->font()).lineSpacing() * 2 + 2);
    statusText_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(statusIcon_);
    row->addWidget(statusText_, 1);

    cancel_ = new QPushButton(tr("Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    // Not auto-default: pressing Return while Cancel has focus still presses the default button
    // instead of closing the form.
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &FeedbackView::closeRequested);
    row->addWidget(cancel_);
    // With an endpoint only Send exists, and copy_ and save_ stay null; without one send_ stays
    // null. refresh checks each one before use.
    if (config_.endpoint) {
        send_ = new QPushButton(tr("Send"));
        send_->setObjectName(QStringLiteral("sendButton"));
        connect(send_, &QPushButton::clicked, this, &FeedbackView::send);
        row->addWidget(send_);
    } else {
        // No site to post to: the person sends the report by hand.
        save_ = new QPushButton(tr("Save Report…"));
        save_->setObjectName(QStringLiteral("saveReportButton"));
        save_->setAutoDefault(false);
        connect(save_, &QPushButton::clicked, this, &FeedbackView::saveReport);
        copy_ = new QPushButton(tr("Copy Report"));
        copy_->setObjectName(QStringLiteral("copyReportButton"));
        connect(copy_, &QPushButton::clicked, this, &FeedbackView::copyReport);
        row->addWidget(save_);
        row->addWidget(copy_);
    }
    // The view may have no dialog parent yet, so FeedbackWindow marks the default again once the
    // view sits inside it.
    defaultButton()->setDefault(true);
    return footer;
}

QWidget* FeedbackView::buildThanks() {
    auto* thanks = new QWidget;
    auto* layout = new QVBoxLayout(thanks);
    layout->setSpacing(14);
    layout->addStretch();
    auto* mark = new QLabel;
    mark->setPixmap(statusMark(QStringLiteral("checkmark.circle.fill"), config_.accent, 44,
                               devicePixelRatioF()));
    mark->setAlignment(Qt::AlignCenter);
    layout->addWidget(mark);
    // The text is set only when the phase becomes sent, from the type of the draft that was sent.
    thanks_ = new PaneLabel;
    thanks_->setObjectName(QStringLiteral("thanksText"));
    thanks_->setFont(pixelFont(thanks_->font(), 17, QFont::DemiBold));
    thanks_->setAlignment(Qt::AlignCenter);
    layout->addWidget(thanks_);
    done_ = new QPushButton(tr("Done"));
    done_->setObjectName(QStringLiteral("doneButton"));
    // Done raises the same closeRequested as Cancel. Because hasUnsentWords is false once sent,
    // the window closes without asking.
    connect(done_, &QPushButton::clicked, this, &FeedbackView::closeRequested);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(done_);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    layout->addStretch();
    return thanks;
}

// Rebuilds the whole draft from the widgets on any change. An unknown wire value falls back to
// bug, and a missing consent or log box reads as unticked. Clearing notice_ makes a Copied or
// Saved message vanish on the next edit. attachedLog is set by the log box's own handler, not
// here.
void FeedbackView::readDraft() {
    const std::optional<FeedbackType> type =
        feedbackTypeFromWireValue(type_->selection().toString());
    draft_.type = type.value_or(FeedbackType::bug);
    draft_.title = title_->text();
    draft_.body = body_->toPlainText();
    draft_.reporter = reporter_->text();
    draft_.email = email_->text();
    draft_.consent = consent_ && consent_->checkBox().isChecked();
    draft_.attachLog = attachLog_ && attachLog_->isChecked();
    notice_.clear();
    refresh();
}

void FeedbackView::refresh() {
    const AppPalette colours = AppPalette::matching(palette());
    const std::optional<QString> problem = draft_.validationMessage(listing());
    const bool attention = consent_ && draft_.consentNeedsAttention();
    if (consent_)
        consent_->setNeedsAttention(attention);

    // Priority: a failed phase's message in red comes first, then a validation problem, then the
    // Copy or Save notice; with none of these the line is cleared. readDraft leaves the phase
    // alone, so the red message stays through edits until the phase changes. Example: after Copy
    // on a valid draft the line shows the notice with a tick; typing one letter clears notice_ and
    // the line goes blank.
    if (phase_.kind == FeedbackPhase::Kind::failed)
        showStatus(phase_.message, failureRed, QStringLiteral("exclamationmark.triangle"));
    else if (problem)
        showStatus(*problem, attention ? config_.accent : colours.textSecondary,
                   QStringLiteral("exclamationmark.circle.fill"));
    else if (!notice_.isEmpty())
        showStatus(notice_, colours.textSecondary, QStringLiteral("checkmark.circle.fill"));
    else
        showStatus({}, colours.textSecondary, {});

    // Send is disabled while a post runs, and send() checks this too; its label shows the
    // progress.
    const bool sending = phase_.kind == FeedbackPhase::Kind::sending;
    if (send_) {
        send_->setText(sending ? tr("Sending…") : tr("Send"));
        send_->setEnabled(!problem && !sending);
    }
    // Copy and Save need only a valid draft, since nothing is ever sending without an endpoint.
    for (QPushButton* button : {copy_, save_}) {
        if (button)
            button->setEnabled(!problem);
    }
    // Once sent, the view shows the thank-you page and moves Return and focus to Done. No code
    // here switches back to the form.
    if (phase_.kind == FeedbackPhase::Kind::sent) {
        thanks_->setText(sentMessage(draft_.type));
        stack_->setCurrentIndex(1);
        done_->setDefault(true);
        done_->setFocus();
    }
}

QString FeedbackView::sentMessage(FeedbackType type) {
    switch (type) {
    case FeedbackType::bug:
        return tr("Thanks — your bug was sent.");
    case FeedbackType::feature:
        return tr("Thanks — your feature request was sent.");
    case FeedbackType::question:
        return tr("Thanks — your question was sent.");
    }
    return {};
}

// The colour goes into the label's own palette as WindowText, so the text and its 12-pixel mark
// match. The mark is hidden when either the text or the symbol is empty.
void FeedbackView::showStatus(const QString& text, const QColor& colour, const QString& symbol) {
    statusText_->setText(text);
    QPalette own = statusText_->palette();
    own.setColor(QPalette::WindowText, colour);
    statusText_->setPalette(own);
    statusIcon_->setPixmap(symbol.isEmpty() ? QPixmap()
                                            : statusMark(symbol, colour, 12, devicePixelRatioF()));
    statusIcon_->setVisible(!symbol.isEmpty() && !text.isEmpty());
}

// An equal phase skips the refresh.
void FeedbackView::setPhase(FeedbackPhase phase) {
    if (phase_ == phase)
        return;
    phase_ = std::move(phase);
    refresh();
}

// Returns at once on an invalid draft or while a post runs, so pressing Send twice starts one
// post.
void FeedbackView::send() {
    if (!draft_.isValid(listing()) || phase_.kind == FeedbackPhase::Kind::sending)
        return;
    setPhase(FeedbackPhase::sending());
    // The post outlives a form closed while it runs; it then ends without anyone to tell.
    auto* submitter = new FeedbackSubmitter(
        config_, environment_, FeedbackSubmitter::defaultTimeout, QCoreApplication::instance());
    // Whichever signal ends the post deletes the submitter later on the event loop. The lambdas
    // below use `this` as context, so Qt drops them if the view is destroyed first.
    connect(submitter, &FeedbackSubmitter::sent, submitter, &QObject::deleteLater);
    connect(submitter, &FeedbackSubmitter::failed, submitter, &QObject::deleteLater);
    connect(submitter, &FeedbackSubmitter::sent, this, [this] { setPhase(FeedbackPhase::sent()); });
    connect(submitter, &FeedbackSubmitter::failed, this,
            [this](const FeedbackError& error) { setPhase(FeedbackPhase::failed(error.text())); });
    submitter->submit(draft_);
}

// The clipboard gets the same text that Save writes, built by reportText; the notice lasts until
// the next edit.
void FeedbackView::copyReport() {
    if (!draft_.isValid(listing()))
        return;
    QGuiApplication::clipboard()->setText(reportText(draft_, config_.appID, environment_));
    notice_ = tr("Copied to the clipboard.");
    refresh();
}

void FeedbackView::saveReport() {
    if (!draft_.isValid(listing()))
        return;
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Report"),
                                                      QDir::home().filePath(reportFileName(draft_)),
                                                      tr("Text files (*.txt)"));
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(path);
    const QByteArray text = reportText(draft_, config_.appID, environment_).toUtf8();
    // A write of fewer bytes than the text also fails, and errorString then shows in red through a
    // failed phase.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        setPhase(
            FeedbackPhase::failed(tr("The report could not be saved: %1").arg(file.errorString())));
        return;
    }
    //: %1 is a file name.
    notice_ = tr("Saved as %1.").arg(QFileInfo(path).fileName());
    // A save that succeeds after a failed one returns to editing, because refresh would otherwise
    // show the old failure ahead of the notice.
    if (phase_.kind == FeedbackPhase::Kind::failed)
        setPhase(FeedbackPhase::editing());
    refresh();
}

} // namespace kf
