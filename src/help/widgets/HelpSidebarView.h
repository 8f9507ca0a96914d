#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace kf {

class HelpEmptyState;
class HelpViewModel;

// The help window's sidebar: the "Search Help" field over the topics in their sections, search
// hits with the query emphasised, or the empty and no-results states. The list's selection and
// the model's selection follow each other.
class HelpSidebarView : public QWidget {
    Q_OBJECT
public:
    explicit HelpSidebarView(HelpViewModel& model, QWidget* parent = nullptr);

    QLineEdit& searchField() const { return *search_; }
    QListWidget& list() const { return *list_; }
    HelpEmptyState& noTopics() const { return *noTopics_; }
    HelpEmptyState& noResults() const { return *noResults_; }
    // The widget now shown below the search field.
    QWidget* currentState() const;

private:
    void rebuild();
    void showSelection();
    void takeSelectionFromList();

    HelpViewModel& model_;
    QLineEdit* search_;
    QStackedWidget* states_;
    QListWidget* list_;
    HelpEmptyState* noTopics_;
    HelpEmptyState* noResults_;
    bool updatingList_ = false;
};

} // namespace kf
