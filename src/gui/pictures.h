#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QLineEdit;
class QTabWidget;
class QWidget;
class PictureBox;

// Keeps the tabs' pictures in step with their fields: an input picture redraws
// whenever one of its tab's input texts changes, a result picture whenever a
// result text changes and when its tab is shown. Drawing reads the texts only;
// it never shows a message or changes a field.
class TabPictures : public QObject {
    Q_OBJECT

public:
    // Finds the tabs' edits and picture areas by name among the window's
    // children; `decimalSeparator` gives the separator texts are read with.
    TabPictures(QWidget* window, std::function<char16_t()> decimalSeparator);
    ~TabPictures() override;

    // Result pictures draw a tab's results only while this holds for its
    // sheet; otherwise they show the neutral drawing. By default it always holds.
    void setResultsCurrent(std::function<bool(const QWidget* tabSheet)> current);

    void updateInputPictures();
    void updateResultPictures();

private:
    struct Tab;

    void updateInputPicture(const Tab& tab);
    void updateResultPicture(const Tab& tab);

    std::vector<Tab> tabs_;
    std::function<char16_t()> decimalSeparator_;
    std::function<bool(const QWidget*)> resultsCurrent_;
};

// Gives each field's caption label its edit as buddy, so the edit's
// accessible name is its caption.
void SetCaptionBuddies(QWidget* window);
