// The screen kit's lifecycle: components built on first use, the close with
// the quit question, the hand-over to the next screen, and the typed entry
// operations by which callers reach a screen.

#include "fakeplatform.h"

#include "look.h"
#include "navigation.h"
#include "state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace sendera;
using sendera::test::FakePlatform;

namespace {

// A screen with one component and one timer, counting what the kit calls.
class ProbeScreen : public ScreenWindow {
public:
    QLabel *caption = nullptr;
    QTimer *timer = new QTimer(this);
    int builds = 0;
    int declined = 0;
    int closedSilently = 0;
    int entries = 0;

    void enter() { ++entries; }

protected:
    void buildComponents() override
    {
        ++builds;
        caption = new QLabel(QStringLiteral("Grados"), client());
    }
    void stopTimers() override { timer->stop(); }
    void quitDeclined() override { ++declined; }
    void closedWithoutQuestion() override { ++closedSilently; }
};

bool sendClose(QWidget &w)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(&w, &close);
    return close.isAccepted();
}

} // namespace

class ScreenWindowTest : public QObject {
    Q_OBJECT

    int quits = 0;

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        ScreenWindow::setQuitHook([this] { ++quits; });
    }
    void init()
    {
        quits = 0;
        dataStore().startupFailed = false;
    }

    void componentsOnFirstUse_data()
    {
        QTest::addColumn<bool>("byShow");
        QTest::newRow("first show") << true;
        QTest::newRow("asked for") << false;
    }
    void componentsOnFirstUse()
    {
        QFETCH(bool, byShow);
        ProbeScreen s;
        QCOMPARE(s.builds, 0);
        QVERIFY(!s.caption);
        if (byShow)
            s.show();
        else
            s.ensureComponents();
        QCOMPARE(s.builds, 1);
        QVERIFY(s.caption);
        // Shown with its window, whichever came first.
        s.show();
        QVERIFY(s.caption->isVisible());
        s.hide();
        s.show();
        s.ensureComponents();
        QCOMPARE(s.builds, 1);
    }

    void closeAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no: the screen stays") << int(NoticeNo);
        QTest::newRow("yes: the quit runs") << int(NoticeYes);
    }
    void closeAsks()
    {
        QFETCH(int, answer);
        FakePlatform fake;
        fake.noticeAnswers = {answer};
        ProbeScreen s;
        s.show();
        s.timer->start(1000);
        const bool accepted = sendClose(s);
        QCOMPARE(fake.notices.size(), 1);
        QVERIFY(!s.timer->isActive());
        QCOMPARE(accepted, answer == NoticeYes);
        QCOMPARE(quits, answer == NoticeYes ? 1 : 0);
        QCOMPARE(s.declined, answer == NoticeYes ? 0 : 1);
        QCOMPARE(s.closedSilently, 0);
    }

    // Once the start-up failed or a quit was confirmed, nothing is asked.
    void closeAfterFailedStart()
    {
        FakePlatform fake;
        ProbeScreen s;
        s.show();
        s.timer->start(1000);
        dataStore().startupFailed = true;
        QVERIFY(sendClose(s));
        QVERIFY(fake.notices.isEmpty());
        QVERIFY(!s.timer->isActive());
        QCOMPARE(s.closedSilently, 1);
        QCOMPARE(quits, 0);
        dataStore().startupFailed = false;
    }

    void handOver()
    {
        ProbeScreen from;
        QWidget next;
        from.show();
        from.handOverTo(nullptr); // no next screen: nothing changes
        QVERIFY(from.isVisible());
        from.handOverTo(&next);
        QVERIFY(next.isVisible());
        QVERIFY(!from.isVisible());
    }

    // A caller reaches a screen through the entry registered with it; a
    // screen registered alone is only shown; a screen gone is not entered.
    void entryOperations()
    {
        ScreenEntry entry;
        QCOMPARE(entry.enter(), nullptr);
        auto *screen = new ProbeScreen;
        entry.set(screen, &ProbeScreen::enter);
        QCOMPARE(entry.enter(), static_cast<QWidget *>(screen));
        QCOMPARE(entry.enter(), static_cast<QWidget *>(screen));
        QCOMPARE(screen->entries, 2);
        entry = screen;
        QCOMPARE(entry.enter(), static_cast<QWidget *>(screen));
        QCOMPARE(screen->entries, 2);
        entry.set(screen, &ProbeScreen::enter);
        delete screen;
        QVERIFY(entry.isNull());
        QCOMPARE(entry.enter(), nullptr);
    }
};

QTEST_MAIN(ScreenWindowTest)
#include "tst_screenwindow.moc"
