// SPDX-License-Identifier: GPL-3.0-or-later
// The built program on a real X display with a window manager: its window is
// found by its caption, has the client size of the design, stands centred
// with its frame, refuses to be resized, is read and driven by a screen
// reader's client through AT-SPI on a private session bus, and "CHIUDI" ends
// the program with status 0. A screenshot of the display is left beside the
// test's output.

#include "tests/PrivateSession.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The design in pixels, as the build writes it from the layout table
// (ui/layout-targets.sh): NAME=NUMBER, or NAME='LEFT TOP WIDTH HEIGHT' from the
// client area's top-left corner, under the menu bar.
QList<int> designed(const char* name) {
    static const QHash<QString, QList<int>> values = [] {
        QHash<QString, QList<int>> read;
        QFile file(QStringLiteral(BRIVANTO_LAYOUT_TARGETS));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
                const qsizetype equals = line.indexOf(u'=');
                if (line.startsWith(u'#') || equals < 0)
                    continue;
                QList<int>& numbers = read[line.left(equals)];
                for (const QString& number :
                     line.mid(equals + 1).remove(u'\'').split(u' ', Qt::SkipEmptyParts))
                    numbers << number.toInt();
            }
        return read;
    }();
    return values.value(QString::fromLatin1(name));
}
int designedNumber(const char* name) {
    return designed(name).value(0);
}
QPoint centreOf(const char* name) {
    const QList<int> r = designed(name);
    return r.size() == 4 ? QPoint(r[0] + r[2] / 2, r[1] + r[3] / 2) : QPoint();
}

// Bits of the Motif window-manager hints.
constexpr unsigned kFuncAll = 0x01, kFuncMinimize = 0x08, kFuncMaximize = 0x10, kFuncClose = 0x20;
constexpr unsigned kDecorAll = 0x01, kDecorTitle = 0x08, kDecorMinimize = 0x20,
                   kDecorMaximize = 0x40;

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

} // namespace

using namespace brivanto::testing;

class TestAppWindow : public QObject {
    Q_OBJECT

    QProcess xserver, windowManager, bus, program;
    QProcessEnvironment env;
    QTemporaryDir workDir, runtimeDir;
    QString window;
    int menuHeight = 0;

    // Runs an X client to its end and hands back what it printed.
    QString run(const QString& tool, const QStringList& args, int timeoutMs = 10000) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(tool, args);
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("(timed out)");
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    QString property(const QString& name) {
        return run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name});
    }

    Geometry geometry() {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        auto field = [&](const char* label) {
            const QRegularExpression re(QString::fromLatin1(label) +
                                        QStringLiteral(":\\s+(-?\\d+)"));
            return re.match(info).captured(1).toInt();
        };
        return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                field("Height")};
    }

    QList<int> cardinals(const QString& name) {
        QList<int> values;
        const QString text = property(name).section('=', 1);
        for (const QString& part : text.split(',', Qt::SkipEmptyParts))
            values << part.trimmed().toInt(nullptr, 0);
        return values;
    }

private slots:
    void initTestCase() {
        for (const char* tool :
             {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import", "dbus-daemon"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
        QVERIFY(workDir.isValid());
        QVERIFY(runtimeDir.isValid());

        const QString display =
            startXvfb(xserver, QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight));
        QVERIFY(!display.isEmpty());
        // A runtime folder of this test's own: the session bus started below,
        // and the accessibility bus it starts on demand, serve the program and
        // this test's client and no one else.
        env = sessionEnvironment(display, runtimeDir.path());

        windowManager.setProcessEnvironment(env);
        windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY(windowManager.waitForStarted());
        QVERIFY2(
            waitFor([&] {
                return run(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QStringLiteral("window id"));
            }),
            "the window manager did not come up");

        const QString address = startSessionBus(bus, env);
        QVERIFY(!address.isEmpty());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));

        program.setProcessEnvironment(env);
        program.setWorkingDirectory(workDir.path());
        program.start(QStringLiteral(BRIVANTO_PROGRAM), {});
        QVERIFY(program.waitForStarted());

        const QString found = run(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--sync"),
                                   QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                   QStringLiteral("^Brivanto \\(Pivra\\)- ")});
        window = found.split('\n', Qt::SkipEmptyParts).value(0).trimmed();
        QVERIFY2(!window.isEmpty() && window.toLongLong() > 0, qPrintable(found));
        // Framed by the window manager: its decoration is known from here on.
        QVERIFY(
            waitFor([&] { return cardinals(QStringLiteral("_NET_FRAME_EXTENTS")).size() == 4; }));
    }

    void cleanupTestCase() { stopAll({&program, &windowManager, &bus, &xserver}); }

    void captionIsExact() {
        const QString name = property(QStringLiteral("_NET_WM_NAME"));
        QVERIFY2(name.contains(QStringLiteral("= \"Brivanto (Pivra)- www.")), qPrintable(name));
        QVERIFY2(!name.contains(QStringLiteral(" \u2014 ")), qPrintable(name)); // nothing appended
    }

    // The screenshot shows the dividing line 276 pixels below the client
    // area's top; whatever is above that belongs to the menu bar.
    void clientAreaBelowTheMenuBar() {
        const QString shot =
            QDir(QStringLiteral(BRIVANTO_SHOTS)).filePath(QStringLiteral("main_window.png"));
        QFile::remove(shot);
        run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
        const QImage image(shot);
        QVERIFY2(!image.isNull(), qPrintable(shot));

        const Geometry g = geometry();
        QVERIFY2(designed("Command2").size() == 4, BRIVANTO_LAYOUT_TARGETS);
        QCOMPARE(g.width, designedNumber("client_width"));
        QList<int> fullRows;
        for (int y = 0; y < g.height; ++y) {
            bool dark = true;
            for (int x = 0; x < g.width && dark; ++x)
                dark = qGray(image.pixel(g.x + x, g.y + y)) < 64;
            if (dark)
                fullRows << y;
        }
        QCOMPARE(fullRows.size(), 1); // Line1, and no other line spans the window
        menuHeight = fullRows[0] - designedNumber("Line1_row");
        QVERIFY2(menuHeight > 10 && menuHeight < 60, qPrintable(QString::number(menuHeight)));
        QCOMPARE(g.height - menuHeight, designedNumber("client_height"));
    }

    // The whole window, frame included, in the middle of the screen: the
    // frame is known here, so only the rounding of an odd size is left.
    void centredOnTheScreen() {
        const Geometry g = geometry();
        const QList<int> extents = cardinals(QStringLiteral("_NET_FRAME_EXTENTS")); // l, r, t, b
        QCOMPARE(extents.size(), 4);
        QVERIFY(extents[2] > 0); // a title bar: a client-centred window would be off by half
        const double frameCentreX = g.x - extents[0] + (g.width + extents[0] + extents[1]) / 2.0;
        const double frameCentreY = g.y - extents[2] + (g.height + extents[2] + extents[3]) / 2.0;
        QVERIFY2(std::abs(frameCentreX - kScreenWidth / 2.0) <= 1,
                 qPrintable(QString::number(frameCentreX)));
        QVERIFY2(std::abs(frameCentreY - kScreenHeight / 2.0) <= 1,
                 qPrintable(QString::number(frameCentreY)));
    }

    void askedForAFixedFrameWithOnlyACloseBox() {
        const Geometry g = geometry();
        const QString hints = property(QStringLiteral("WM_NORMAL_HINTS"));
        const QString size = QStringLiteral("%1 by %2").arg(g.width).arg(g.height);
        QVERIFY2(hints.contains(QStringLiteral("minimum size: ") + size), qPrintable(hints));
        QVERIFY2(hints.contains(QStringLiteral("maximum size: ") + size), qPrintable(hints));

        const QList<int> motif = cardinals(QStringLiteral("_MOTIF_WM_HINTS"));
        QCOMPARE(motif.size(), 5); // flags, functions, decorations, input mode, status
        const auto functions = unsigned(motif[1]), decorations = unsigned(motif[2]);
        QCOMPARE(functions & (kFuncAll | kFuncMinimize | kFuncMaximize), 0u);
        QVERIFY(functions & kFuncClose);
        QCOMPARE(decorations & (kDecorAll | kDecorMinimize | kDecorMaximize), 0u);
        QVERIFY(decorations & kDecorTitle);

        // What the window manager made of it.
        const QString allowed = property(QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
        QVERIFY2(allowed.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")), qPrintable(allowed));
        for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                   "_NET_WM_ACTION_MAXIMIZE_VERT"})
            QVERIFY2(!allowed.contains(QString::fromLatin1(action)), action);
    }

    // A request to resize, then one to move: once the move shows, the resize
    // has had its turn, and the size is what it was.
    void cannotBeResized() {
        const Geometry before = geometry();
        run(QStringLiteral("xdotool"),
            {QStringLiteral("windowsize"), window, QStringLiteral("700"), QStringLiteral("650")});
        run(QStringLiteral("xdotool"),
            {QStringLiteral("windowmove"), window, QStringLiteral("40"), QStringLiteral("30")});
        QVERIFY2(waitFor([&] { return geometry().x != before.x; }), "the move never happened");
        const Geometry after = geometry();
        QCOMPARE(after.width, before.width);
        QCOMPARE(after.height, before.height);
    }

    // A screen reader's view from outside the program: the result label reads
    // its own caption and says what it is, or that there is none, and tells
    // each new one; every input box has a name that says what it holds, and
    // its text can be read and set, the result following; the panels are
    // named groups and the sketch an image that tells the wall. The keyboard
    // from outside: the about box and the catalogue give the focus back, and
    // Alt with a letter types nothing (tests/app/atspi_client.py).
    void screenReaderReadsAndSetsEveryBox() {
        const ClientRun client = runClient(QStringLiteral(BRIVANTO_PYTHON),
                                           {QStringLiteral(BRIVANTO_ATSPI_CLIENT)}, env, 120000);
        qInfo().noquote() << client.report;
        QVERIFY2(client.exitCode == 0, qPrintable(client.report));
    }

    // Orca, Debian's screen reader, on the same bus: typing into a thickness
    // box makes it speak each new result, "PERDITE = ... W" as the window
    // shows it, and opening the catalogue makes it say the window's name
    // (tests/app/orca_speech.py). What it said, and its debug output, stay
    // beside the test's output.
    void screenReaderSpeaksTheResult() {
        if (QStandardPaths::findExecutable(QStringLiteral("orca")).isEmpty())
            QSKIP("orca is not installed (scripts/packages.txt names it)");
        const ClientRun client = runClient(
            QStringLiteral(BRIVANTO_PYTHON),
            {QStringLiteral(BRIVANTO_ORCA_CLIENT), QStringLiteral(BRIVANTO_SHOTS)}, env, 240000);
        qInfo().noquote() << client.report;
        constexpr int kCannotRun = 77;
        if (client.exitCode == kCannotRun)
            QSKIP(qPrintable(client.report.trimmed()));
        QVERIFY2(client.exitCode == 0, qPrintable(client.report));
    }

    // Another program destroys the catalogue's X window outright, with no
    // close request: the main window takes input again all the same, so that
    // "CHIUDI" below ends the program.
    void catalogueDestroyedFromOutside() {
        QVERIFY(menuHeight > 0);
        run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                        window, QString::number(centreOf("Command3").x()),
                                        QString::number(menuHeight + centreOf("Command3").y()),
                                        QStringLiteral("click"), QStringLiteral("1")});
        const QString found =
            run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                            QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--name"), QStringLiteral("^Form2$")});
        const QString catalogue = found.split('\n', Qt::SkipEmptyParts).value(0).trimmed();
        QVERIFY2(!catalogue.isEmpty() && catalogue.toLongLong() > 0, qPrintable(found));
        // The catalogue is owned by the main window, and a click on the main
        // window, disabled meanwhile, leaves the catalogue above it.
        const QString owner = run(QStringLiteral("xprop"), {QStringLiteral("-id"), catalogue,
                                                            QStringLiteral("WM_TRANSIENT_FOR")});
        QCOMPARE(owner.section(u'#', 1).trimmed().toLongLong(nullptr, 16), window.toLongLong());
        run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("20"),
             QString::number(menuHeight + 20), QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(300);
        // The window manager's stacking order, from the bottom up.
        const QString order =
            run(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        QList<qlonglong> stacking;
        for (const QString& id : order.section(u'#', 1).split(u',', Qt::SkipEmptyParts))
            stacking << id.trimmed().toLongLong(nullptr, 16);
        QVERIFY2(stacking.contains(window.toLongLong()), qPrintable(order));
        QVERIFY2(stacking.indexOf(catalogue.toLongLong()) > stacking.indexOf(window.toLongLong()),
                 qPrintable(order));
        run(QStringLiteral("xdotool"), {QStringLiteral("windowclose"), catalogue});
        QVERIFY(waitFor([&] {
            return run(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"), QStringLiteral("^Form2$")})
                .trimmed()
                .isEmpty();
        }));
        QCOMPARE(program.state(), QProcess::Running);
    }

    void chiudiEndsTheProgram() {
        QVERIFY(menuHeight > 0);
        QCOMPARE(program.state(), QProcess::Running);
        run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                        window, QString::number(centreOf("Command2").x()),
                                        QString::number(menuHeight + centreOf("Command2").y()),
                                        QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY2(program.waitForFinished(2000), "still running two seconds after CHIUDI");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAppWindow)
#include "tst_app_window.moc"
