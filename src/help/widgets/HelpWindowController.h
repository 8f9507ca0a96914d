#pragma once

#include "help/HelpContent.h"
#include "ui/SingleWindow.h"

#include <QObject>

namespace kf {

class HelpViewModel;
class HelpWindow;

// Keeps at most one help window. Showing help raises the open window, or opens a new one (first
// topic, empty search) when there is none; closing the window discards it and its model.
class HelpWindowController : public QObject {
    Q_OBJECT
public:
    explicit HelpWindowController(QObject* parent = nullptr);
    ~HelpWindowController() override;

    // Opens or raises the window and, when `topicID` names a topic, selects it. An open window
    // keeps its own content.
    void show(const HelpContent& content, const std::optional<QString>& topicID = std::nullopt);

    HelpWindow* window() const;
    HelpViewModel* viewModel() const;

private:
    SingleWindow<HelpWindow> window_;
};

} // namespace kf
