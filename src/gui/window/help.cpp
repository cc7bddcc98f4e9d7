#include "help.h"

#include "messages.h"
#include "settings.h"
#include "version.h"

using namespace Qt::StringLiterals;

using namespace mokusan;

THelpBox::THelpBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    InitResources();
    setupUi(this);
    setFont(WindowFont());
    // Freezes the size in force after setupUi, so it has to come after that call.
    setFixedSize(size());
    ProductName->setText(u"Special Thanks to "_s + QString::fromUtf8(MOKUSAN_THANKED));
    ProductName->adjustSize();
    Copyright->adjustSize();
    connect(OKButton, &QPushButton::clicked, this, [this] { done(1); });
}

void THelpBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
}
