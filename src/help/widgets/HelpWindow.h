#pragma once

#include "help/HelpContent.h"

#include <QWidget>

class QSplitter;

namespace kf {

class HelpDetailView;
class HelpSidebarView;
class HelpViewModel;

// The help window: the sidebar beside the reading pane, over one HelpViewModel that lives and
// dies with the window. Links between topics open in place; web links go to the browser. Ctrl+W
// closes it, and so does Escape, which first clears a search being typed.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const HelpContent& content, QWidget* parent = nullptr);
    ~HelpWindow() override;

    HelpViewModel& model() const { return *model_; }
    HelpSidebarView& sidebar() const { return *sidebar_; }
    HelpDetailView& detail() const { return *detail_; }

    // Opens a link of the shown topic.
    void followLink(const QUrl& link);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshDetail();

    HelpViewModel* model_;
    QSplitter* split_;
    HelpSidebarView* sidebar_;
    HelpDetailView* detail_;
};

} // namespace kf
