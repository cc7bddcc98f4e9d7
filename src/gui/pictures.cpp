/*
 * Draws the input and result pictures of the four tabs from the texts in their fields. The
 * constructor looks the widgets up by object name into a table of tabs, then connects each field's
 * textChanged to a redraw of its tab's picture. A redraw reads the fields afresh into text and
 * value pairs, passes them to the tab's figure function and hands the figure to the picture box.
 * The separator and the test for current results are callbacks, asked again at each redraw.
 */
#include "pictures.h"

#include "errors.h"
#include "figures.h"
#include "numtext.h"
#include "picturebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace mokusan;

namespace {

using Quantities = std::vector<Quantity>;

// Longest text, in UTF-16 units, that a label takes as typed.
constexpr std::size_t MaxLabelDigits = 16;

Quantity read(const QLineEdit* edit, char16_t separator)
{
    // Text and value are set separately: a text that fails to convert still keeps its trimmed form
    // for the label, with the value left at its default.
    Quantity q;
    const QString text = edit->text();
    q.text = text.trimmed().toStdU16String();
    try {
        q.value = static_cast<double>(StrToFloat(text.toStdU16String(), separator));
    } catch (const EConvertError&) {
        // Not a number: drawn at its default, as an empty field is.
        return q;
    }
    // A field has no length limit; a label has room for a number.
    if (q.text.size() > MaxLabelDigits) {
        // Six significant digits always fit the limit, even with sign and exponent. With a comma
        // as separator, 3,14159265358979323 has 19 units and becomes 3,14159; QString::number
        // writes a point whatever the locale, hence the replacement.
        QString shorter = QString::number(q.value, 'g', 6);
        shorter.replace(u'.', QChar(separator));
        q.text = shorter.toStdU16String();
    }
    return q;
}


// A missing field is drawn as an empty one.
Quantities readAll(const std::vector<QLineEdit*>& edits, char16_t separator)
{
    // The result has one entry for each edit, in the same order, even for null ones, so the figure
    // functions can index it without checking.
    Quantities all;
    for (const QLineEdit* edit : edits)
        all.push_back(edit ? read(edit, separator) : Quantity{});
    return all;
}

} // namespace

// One row of the table. The edits' positions in inputs and outputs are the indexes the two figure
// functions use, so a name added or moved in a list needs the same change in the lambdas. Any
// widget pointer may be null when the window has no child of that name.
struct TabPictures::Tab {
    QWidget* sheet = nullptr;
    std::vector<QLineEdit*> inputs;
    std::vector<QLineEdit*> outputs;
    PictureBox* inputPicture = nullptr;
    PictureBox* resultPicture = nullptr;
    Figure (*inputFigure)(const Quantities& in) = nullptr;
    Figure (*resultFigure)(const Quantities& in, const Quantities& out) = nullptr;
};

TabPictures::TabPictures(QWidget* window, std::function<char16_t()> decimalSeparator)
    : QObject(window)
    , decimalSeparator_(std::move(decimalSeparator))
{
    auto edits = [window](std::initializer_list<const char*> names) {
        std::vector<QLineEdit*> found;
        // A name not found leaves a null in its place, which keeps the later fields at their
        // indexes.
        for (const char* name : names)
            found.push_back(window->findChild<QLineEdit*>(QString::fromLatin1(name)));
        return found;
    };
    auto picture = [window](const char* name, const QString& accessibleName) {
        auto* box = window->findChild<PictureBox*>(QString::fromLatin1(name));
        if (box)
            box->setAccessibleName(accessibleName);
        return box;
    };
    auto sheet = [window](const char* name) { return window->findChild<QWidget*>(QString::fromLatin1(name)); };

    // The leg's result figure takes the results first and the inputs second, the reverse of the
    // lambda's own parameters.
    tabs_.push_back({sheet("LegTabSheet"), edits({"LegFrontEdit", "LegSideEdit", "LegSeatEdit", "LegHeightEdit"}),
                     edits({"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}),
                     picture("LegInputImage", u"正面図と側面図"_s), picture("LegOutputImage", u"平面図と転び方向の図"_s),
                     [](const Quantities& in) { return LegInputFigure({in[0], in[1], in[2], in[3]}); },
                     [](const Quantities& in, const Quantities& out) {
                         return LegResultFigure({out[0], out[1], out[2]}, {in[0], in[1], in[2], in[3]});
                     }});
    tabs_.push_back({sheet("BoxTabSheet"), edits({"BoxSideEdit", "BoxMenEdit"}), edits({"BoxWidthEdit", "BoxHeightEdit"}),
                     picture("BoxInputImage", u"面材の断面図と箱の平面図"_s), picture("BoxOutputImage", u"面材の図"_s),
                     [](const Quantities& in) { return BoxInputFigure({in[0], in[1]}); },
                     [](const Quantities&, const Quantities& out) { return BoxResultFigure({out[0], out[1]}); }});
    tabs_.push_back({sheet("ArcTabSheet"), edits({"ArcWidthEdit", "ArcHeightEdit"}), edits({"ArcRadiusEdit"}),
                     picture("ArcInputImage", u"弦の図"_s), picture("ArcOutputImage", u"円弧の図"_s),
                     [](const Quantities& in) { return ArcInputFigure({in[0], in[1]}); },
                     [](const Quantities& in, const Quantities& out) {
                         return ArcResultFigure({in[0], in[1]}, out[0]);
                     }});
    tabs_.push_back({sheet("CoveTabSheet"),
                     edits({"CoveBladeDiaEdit", "CoveDepthEdit", "CoveLengthEdit", "CoveApexOffsetEdit"}),
                     edits({"CoveFenceAngleEdit", "CoveBladeAngleEdit"}), picture("Image1", u"溝の断面図"_s),
                     picture("Image2", u"昇降盤の図"_s),
                     [](const Quantities& in) { return CoveInputFigure({in[0], in[1], in[2], in[3]}); },
                     [](const Quantities&, const Quantities& out) { return CoveResultFigure({out[0], out[1]}); }});

    // The connections keep references to elements of tabs_, so the vector must be complete before
    // this loop; a later push_back could reallocate it and leave them dangling.
    for (const Tab& tab : tabs_) {
        for (QLineEdit* edit : tab.inputs)
            connect(edit, &QLineEdit::textChanged, this, [this, &tab] { updateInputPicture(tab); });
        for (QLineEdit* edit : tab.outputs)
            connect(edit, &QLineEdit::textChanged, this, [this, &tab] { updateResultPicture(tab); });
    }
    if (auto* pages = window->findChild<QTabWidget*>(u"MainPageControl"_s))
        connect(pages, &QTabWidget::currentChanged, this, &TabPictures::updateResultPictures);

    // First drawing, for texts already in the fields. No currency test is set yet, so results
    // count as current here.
    updateInputPictures();
    updateResultPictures();
}

// Defined here because destroying tabs_ needs the complete Tab, which the header only declares.
TabPictures::~TabPictures() = default;

void TabPictures::setResultsCurrent(std::function<bool(const QWidget*)> current)
{
    // Nothing signals a change in the condition's answer; it is asked at each result redraw, so
    // the new condition is applied at once.
    resultsCurrent_ = std::move(current);
    updateResultPictures();
}

void TabPictures::updateInputPictures()
{
    for (const Tab& tab : tabs_)
        updateInputPicture(tab);
}

void TabPictures::updateResultPictures()
{
    for (const Tab& tab : tabs_)
        updateResultPicture(tab);
}

void TabPictures::updateInputPicture(const Tab& tab)
{
    if (!tab.inputPicture)
        return;
    // Runs from the edits' signals: nothing may escape into the event loop,
    // and a picture that cannot be made simply stays as it was.
    try {
        const char16_t separator = decimalSeparator_();
        const Quantities in = readAll(tab.inputs, separator);
        tab.inputPicture->setFigure(tab.inputFigure(in));
    } catch (...) {
    }
}

void TabPictures::updateResultPicture(const Tab& tab)
{
    if (!tab.resultPicture)
        return;
    try {
        const char16_t separator = decimalSeparator_();
        const Quantities in = readAll(tab.inputs, separator);
        const bool current = !resultsCurrent_ || resultsCurrent_(tab.sheet);
        // Stale results become default quantities, as many as there are outputs, so the figure
        // function's indexes stay valid. The inputs are passed as they stand in either case.
        const Quantities out = current ? readAll(tab.outputs, separator) : Quantities(tab.outputs.size());
        tab.resultPicture->setFigure(tab.resultFigure(in, out));
    } catch (...) {
    }
}

void SetCaptionBuddies(QWidget* window)
{
    // Every field's caption is its edit's name with "Label" for "Edit".
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        QString name = edit->objectName();
        if (!name.endsWith(u"Edit"_s))
            continue;
        // Drops the four letters of "Edit": LegFrontEdit becomes LegFront, and its label is looked
        // up as LegFrontLabel.
        name.chop(4);
        if (auto* label = window->findChild<QLabel*>(name + u"Label"_s))
            label->setBuddy(edit);
    }
}
