#pragma once

#include "help/HelpImageProvider.h"

#include <QTextBrowser>

namespace kf {

class TextFindBar;

// A help topic's Markdown rendered as rich text: selectable, 15 px body text, 24 px margins,
// colours taken from the palette (and redrawn when the appearance changes), pictures from the
// help folder scaled down to fit. Links are not followed here; they are reported. Ctrl+F opens a
// find bar over it.
class MarkdownView : public QTextBrowser {
    Q_OBJECT
public:
    explicit MarkdownView(QWidget* parent = nullptr);

    // Shows `markdown` from the top, finding its pictures in `imageFolder`.
    void showMarkdown(const QString& markdown, const std::optional<QString>& imageFolder);
    const QString& markdown() const { return markdown_; }
    TextFindBar& findBar() const { return *findBar_; }

Q_SIGNALS:
    void linkActivated(const QUrl& link);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    QString styleSheet() const;
    // Scales each picture to the width it can have (never above its own) and centres a picture
    // that stands alone in its paragraph.
    void fitImages();

    QString markdown_;
    HelpImageProvider images_{std::nullopt};
    bool rendering_ = false;
    TextFindBar* findBar_;
};

} // namespace kf
