#pragma once

#include <QObject>

#include <functional>
#include <vector>

class PictureBox;
class JobModel;

// Keeps pictures in step with their tabs' models: an input picture redraws
// whenever one of its tab's input texts changes, a result picture whenever a
// result changes or stops (or starts) being current. Result pictures draw a
// tab's results only while they are current, the neutral drawing otherwise.
// Drawing reads the model only; it never shows a message or changes it. A
// fault in the figure code draws the neutral drawing and warns on standard error.
class TabPictures : public QObject {
    Q_OBJECT

public:
    // `decimalSeparator` gives the separator input texts are read with.
    TabPictures(QObject* parent, std::function<char16_t()> decimalSeparator);
    ~TabPictures() override;

    // Draws the model's job in these picture areas from now on; either may be null.
    void bind(const JobModel& model, PictureBox* inputPicture, PictureBox* resultPicture);

    void updateInputPictures();
    void updateResultPictures();

private:
    struct Tab {
        const JobModel* model;
        PictureBox* inputPicture;
        PictureBox* resultPicture;
    };

    void updateInputPicture(const Tab& tab);
    void updateResultPicture(const Tab& tab);

    std::vector<Tab> tabs_;
    std::function<char16_t()> decimalSeparator_;
};
