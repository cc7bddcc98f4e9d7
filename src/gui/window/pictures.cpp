/*
 * Draws each bound tab's input and result figures from its model. A redraw turns the model's texts
 * into quantities and lets DrawOrWarn run the job's figure function on them for the tab's picture
 * box. The models' signals trigger this, and the two public update methods redraw all bound tabs
 * on request. The separator is asked for again at each such reading, so a redraw picks up a
 * changed one.
 */
#include "pictures.h"

#include "table.h"
#include "errors.h"
#include "quantity.h"
#include "numtext.h"
#include "drawguard.h"
#include "picturebox.h"
#include "jobmodel.h"

#include <QLoggingCategory>

#include <cmath>
#include <exception>

using namespace mokusan;

namespace {


using Quantities = std::vector<Quantity>;

constexpr std::size_t MaxLabelDigits = 16;

// A field has no length limit; a label has room for a number.
void shorten(Quantity& q, char16_t separator)
{
    if (q.text.size() <= MaxLabelDigits)
        return;
    // Six significant digits remain: 3.14159265358979323 becomes 3.14159, and 12345678901234567
    // becomes 1.23457e+16. QString::number writes a point in any locale, hence the replacement
    // below.
    QString shorter = QString::number(q.value, 'g', 6);
    shorter.replace(u'.', QChar(separator));
    q.text = shorter.toStdU16String();
}

Quantities inputsOf(const JobModel& model, char16_t separator)
{
    Quantities all;
    for (const QString& text : model.inputs()) {
        // Not a number: drawn at its default, as an empty field is.
        Quantity q = QuantityOf(text.toStdU16String(), separator);
        // Shortening rebuilds the text from the value, so a long text that is not a number would
        // turn into "nan".
        if (!std::isnan(q.value))
            shorten(q, separator);
        all.push_back(std::move(q));
    }
    return all;
}

// Results that are not current are drawn as none at all.
Quantities resultsOf(const JobModel& model, char16_t separator)
{
    // One default entry per result, so the figure gets a list of full length even when nothing is
    // current.
    Quantities all(std::size_t(model.results().size()));
    if (!model.resultsCurrent())
        return all;
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i].value = model.resultValue(qsizetype(i));
        all[i].text = model.results()[qsizetype(i)].toStdU16String();
        all[i].decimalSeparator = separator;
        if (all[i].given())
            shorten(all[i], separator);
    }
    return all;
}

} // namespace

TabPictures::TabPictures(QObject* parent, std::function<char16_t()> decimalSeparator)
    : QObject(parent)
    , decimalSeparator_(std::move(decimalSeparator))
{
}

TabPictures::~TabPictures() = default;

void TabPictures::bind(const JobModel& model, PictureBox* inputPicture, PictureBox* resultPicture)
{
    tabs_.push_back({&model, inputPicture, resultPicture});
    // The handlers capture a copy, because a later bind can reallocate tabs_ and invalidate
    // references into it. The model and boxes stay plain pointers, so they must outlive every
    // redraw.
    const Tab tab = tabs_.back();
    connect(&model, &JobModel::inputChanged, this, [this, tab] { updateInputPicture(tab); });
    connect(&model, &JobModel::resultChanged, this, [this, tab] { updateResultPicture(tab); });
    connect(&model, &JobModel::resultsCurrentChanged, this, [this, tab] { updateResultPicture(tab); });
    updateInputPicture(tab);
    updateResultPicture(tab);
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
    const JobModel& model = *tab.model;
    DrawOrWarn(tab.inputPicture, model.job().name, "input", [&](bool neutral) {
        const Quantities in = neutral ? Quantities(model.job().inputs.size()) : inputsOf(model, decimalSeparator_());
        return model.job().inputFigure(in);
    });
}

void TabPictures::updateResultPicture(const Tab& tab)
{
    if (!tab.resultPicture)
        return;
    const JobModel& model = *tab.model;
    // The figure also takes the inputs, which are passed even while the results are not current.
    DrawOrWarn(tab.resultPicture, model.job().name, "result", [&](bool neutral) {
        const Quantities in = neutral ? Quantities(model.job().inputs.size()) : inputsOf(model, decimalSeparator_());
        const Quantities out = neutral ? Quantities(model.job().outputs.size()) : resultsOf(model, decimalSeparator_());
        return model.job().resultFigure(in, out);
    });
}
