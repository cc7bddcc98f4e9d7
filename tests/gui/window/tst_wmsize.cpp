#include "guitest.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

// The window's outer size under a real window manager, read from the X server
// itself: the client window's size plus the frame the manager publishes.
using namespace Qt::StringLiterals;

namespace {

xcb_connection_t* connection()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Left, top, right, bottom, once the window manager has framed the window.
std::optional<QMargins> frameExtents(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return std::nullopt;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::free(atom);
    std::optional<QMargins> extents;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return extents;
}

QSize clientSize(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    const QSize size = g ? QSize(g->width, g->height) : QSize();
    std::free(g);
    return size;
}

QSize outerSize(xcb_window_t window)
{
    const QMargins frame = frameExtents(window).value_or(QMargins());
    return clientSize(window).grownBy(frame);
}

} // namespace

class TestWindowManagerSize : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("needs an X server with a window manager (tests/gui/run-with-wm.sh)");
        QVERIFY(connection());
    }
    void outerSizeStaysFixed();
};

void TestWindowManagerSize::outerSizeStaysFixed()
{
    Forms f;
    TMainForm* w = f.main();
    const auto window = xcb_window_t(w->winId());
    QTRY_VERIFY_WITH_TIMEOUT(frameExtents(window).has_value(), 10000);
    const QMargins frame = *frameExtents(window);
    QVERIFY2(frame.top() > 0, "the window manager framed the window");

    // Right after start-up.
    QTRY_COMPARE(outerSize(window), TMainForm::FixedOuterSize);
    QCOMPARE(w->frameGeometry().size(), TMainForm::FixedOuterSize);
    QCOMPARE(f.find("MainPageControl")->width(), f.find("ClientArea")->width());

    // A resize request from outside, as a drag of the border asks for one.
    xcb_connection_t* c = connection();
    const uint32_t larger[] = {800, 600};
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, larger);
    xcb_flush(c);
    QTest::qWait(300);
    QTRY_COMPARE(outerSize(window), TMainForm::FixedOuterSize);

    // And from the program.
    w->resize(800, 600);
    QTest::qWait(300);
    QTRY_COMPARE(outerSize(window), TMainForm::FixedOuterSize);

    // Maximizing keeps the size.
    w->showMaximized();
    QTest::qWait(300);
    QTRY_COMPARE(outerSize(window), TMainForm::FixedOuterSize);
    QCOMPARE(f.find("MainPageControl")->width(), f.find("ClientArea")->width());
}

MOKUSAN_GUI_TEST_MAIN(TestWindowManagerSize)
#include "tst_wmsize.moc"
