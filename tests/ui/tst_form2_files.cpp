// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue window on a "Materiali.txt" that is no regular file, or whose
// reading fails: the window opens at once, with an empty list and no message,
// and closing it gives the main window back.

#include "ui/Form1.h"
#include "ui/Form2.h"
#include "ui/MessageSeam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace brivanto;

class TestForm2Files : public QObject {
    Q_OBJECT

    QString previousDir;
    std::unique_ptr<QTemporaryDir> dir;

private slots:
    void initTestCase() {
        QVERIFY(QApplication::setStyle(QStringLiteral("Windows")));
        previousDir = QDir::currentPath();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(QDir::setCurrent(dir->path()));
    }
    void cleanupTestCase() {
        QDir::setCurrent(previousDir);
        dir.reset();
    }
    void cleanup() {
        QFile::remove(QStringLiteral("Materiali.txt"));
        QDir().rmdir(QStringLiteral("Materiali.txt"));
    }

    void notARegularFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe without a writer") << "fifo";
        QTest::newRow("directory") << "directory";
        QTest::newRow("link to /dev/zero") << "/dev/zero";
        QTest::newRow("link to /dev/urandom") << "/dev/urandom";
        // A regular file by its kind, whose reading fails at its first byte.
        QTest::newRow("link to a file whose reading fails") << "/proc/self/mem";
    }
    void notARegularFile() {
        QFETCH(QString, kind);
        const QString name = QStringLiteral("Materiali.txt");
        if (kind == "fifo")
            QCOMPARE(::mkfifo(qPrintable(name), 0600), 0);
        else if (kind == "directory")
            QVERIFY(QDir().mkdir(name));
        else
            QVERIFY(QFile::link(kind, name));

        int messages = 0;
        ScopedMessageHandler seam([&](QWidget*, const Message&) { ++messages; });
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.controls().Command3, Qt::LeftButton);
        // Opened within the click: nothing waits for a writer or reads without end.
        Form2* catalogue = form.catalogue();
        QVERIFY(catalogue && catalogue->isLoaded());
        QPointer<QWidget> window = catalogue->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(catalogue->controls().List1->count(), 0);
        QCOMPARE(messages, 0);
        QVERIFY(!form.isEnabled());

        QTest::mouseClick(catalogue->controls().Command2, Qt::LeftButton);
        QVERIFY(form.isEnabled());
        QTRY_VERIFY(window.isNull());
    }
};

QTEST_MAIN(TestForm2Files)
#include "tst_form2_files.moc"
