// SPDX-License-Identifier: GPL-3.0-or-later
// The built brivanto-verifiche on a real X server, opened on a spreadsheet
// as `brivanto-verifiche FILE --riga N` opens it, and read by a screen
// reader's client through AT-SPI on a private session bus
// (tests/verifiche/atspi_verifiche.py): every field named, the results
// readable, a changed verdict heard. Its help and a wrong command line need
// no display.

#include "physics/Columns.h"
#include "tests/PrivateSession.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace brivanto::testing;

class TestVerificheApp : public QObject {
    Q_OBJECT

    QProcess xserver, bus, program;
    QProcessEnvironment env;
    QTemporaryDir runtimeDir, home;

private slots:
    void initTestCase() {
        for (const char* tool : {"Xvfb", "dbus-daemon"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
        QVERIFY(runtimeDir.isValid() && home.isValid());
        const QString display = startXvfb(xserver, QStringLiteral("1600x1000x24"));
        QVERIFY(!display.isEmpty());
        env = sessionEnvironment(display, runtimeDir.path());
        // The program's settings in a home of the test's own.
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        const QString address = startSessionBus(bus, env);
        QVERIFY(!address.isEmpty());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));

        program.setProcessEnvironment(env);
        program.start(QStringLiteral(BRIVANTO_PROGRAM),
                      {QStringLiteral("--materiali"), QStringLiteral(BRIVANTO_MATERIALS_FILE),
                       QStringLiteral(BRIVANTO_EXAMPLE), QStringLiteral("--riga"),
                       QStringLiteral("1")});
        QVERIFY(program.waitForStarted());
    }

    void cleanupTestCase() { stopAll({&program, &bus, &xserver}); }

    void screenReaderFindsEveryFieldAndHearsVerdicts() {
        QStringList arguments{QStringLiteral(BRIVANTO_ATSPI_CLIENT)};
        for (std::size_t c = 0; c < brivanto::physics::kWallColumns; ++c)
            arguments << QString::fromUtf8(
                brivanto::physics::columnInfo(static_cast<brivanto::physics::Column>(c)).name);
        const ClientRun client = runClient(QStringLiteral(BRIVANTO_PYTHON), arguments, env, 120000);
        qInfo().noquote() << client.report;
        QVERIFY2(client.exitCode == 0, qPrintable(client.report));
        QCOMPARE(program.state(), QProcess::Running);
    }

    // Without a display: the help, and a command line it does not take.
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Uso: brivanto-verifiche";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "brivanto-verifiche 1.";
        QTest::newRow("row without a file") << QStringList{"--riga", "2"} << 2 << "vuole un FILE";
        QTest::newRow("row not a number")
            << QStringList{"x.csv", "--riga", "due"} << 2 << "un numero da 1 in su";
        QTest::newRow("unknown option") << QStringList{"--righe"} << 2 << "sconosciuta";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        QProcess run;
        QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
        bare.remove(QStringLiteral("DISPLAY"));
        bare.remove(QStringLiteral("WAYLAND_DISPLAY"));
        run.setProcessEnvironment(bare);
        run.start(QStringLiteral(BRIVANTO_PROGRAM), arguments);
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitCode(), status);
        const QString said = QString::fromUtf8(status == 0 ? run.readAllStandardOutput()
                                                           : run.readAllStandardError());
        QVERIFY2(said.contains(output), qPrintable(said));
    }
};

QTEST_GUILESS_MAIN(TestVerificheApp)
#include "tst_verifiche_app.moc"
