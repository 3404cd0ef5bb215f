// The professional-interest questionnaire on the sample data: the three
// stages driven as a student does, the page layout of stage 2, the scoring
// of the activities, the professions and their studies, and the print.

#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "guidefiles.h"
#include "navigation.h"
#include "principal.h"
#include "printing.h"
#include "profeU.h"
#include "questionnaireloads.h"
#include "resultsfile.h"
#include "screenloads.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace sendera;
using namespace sendera::test;

namespace {

QString activityCode(int a) { return guidanceData().activities.item[size_t(a)].code.str().trimmed(); }
QString activityName(int a) { return guidanceData().activities.item[size_t(a)].name.str().trimmed(); }

int activityOfCode(const QString &code)
{
    for (int a = 1; a <= guidanceData().activities.count; ++a)
        if (activityCode(a) == code)
            return a;
    return 0;
}

QStringList rows(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// Answers stage 1: yes to the long statements in `yes` (from 1), no to the
// others, then acknowledges the closing message.
void answerStageOne(Tprofe &w, const QList<int> &yes)
{
    w.BotCuestioClick();
    w.botSiClick(); // the introduction
    const int n = guidanceData().longStatements.count;
    for (int k = 1; k <= n; ++k)
        yes.contains(k) ? w.botSiClick() : w.BotNoClick();
    w.botSiClick(); // the closing message
}

// Stage 2: on each page picks (up to two) statements that `pick` accepts;
// then stage 3 with the statement at `best` marked; then the results.
template <typename Pick>
void answerStagesTwoAndThree(Tprofe &w, Pick pick, int best)
{
    w.BotFraSigClick();
    const int pages = w.state().stage2.pages;
    for (int page = 1; page <= pages; ++page) {
        QCOMPARE(w.state().currentPage, page);
        const QList<int> items = w.state().stage2.items[page - 1];
        int picked = 0;
        for (int q = 0; q < items.size() && picked < 2; ++q)
            if (pick(items[q])) {
                w.ListSelMouseUp(q);
                ++picked;
            }
        w.BotFraSigClick();
    }
    QVERIFY(w.state().finalMode);
    if (best >= 0)
        w.ListSelMouseUp(best);
    w.BotFraSigClick();
    QVERIFY(!w.PanelResul->isHidden());
}

QString pdfText(const QString &path, int *pages)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(30000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("Pages:"));
    *pages = at < 0 ? 0 : out.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    return text;
}

} // namespace

class TestProfe : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fake_ = std::make_unique<FakePlatform>();
    FakePlatform &fake() { return *fake_; }
    QString previousDir_;

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        if (sampleDataFolder().isEmpty())
            QSKIP("SENDERA_DATA is not set");
        previousDir_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(sampleDataFolder()));
        releaseTables();
        // The start-up of the program beside the sample folder.
        QVERIFY(startupLoading(QFileInfo(sampleDataFolder()).absolutePath()));
        // The tables the screens created before this one have loaded.
        QVERIFY(loadDegreesLanguageFiles());
        QVERIFY(loadDegreesCommonFiles());
        QVERIFY(loadItinerariesScreen());
        QVERIFY(fake().messages.isEmpty());
    }
    void cleanupTestCase() { QDir::setCurrent(previousDir_); }
    void init()
    {
        fake_.reset();
        fake_ = std::make_unique<FakePlatform>();
    }

    // Choosing one long statement, on each page the short statements of its
    // activities, and marking the first of its main activity (its first
    // code) puts these two activities on top.
    void statementGivesItsActivities_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const char *expected[][2] = {{"SANI", "CUID"}, {"INVE", "CALC"}, {"PROY", "CALC"}, {"CONS", "MECA"},
                                     {"INFO", "CALC"}, {"ENSE", "SOCI"}, {"LEYE", "SEGU"}, {"ADMI", "VEND"},
                                     {"LETR", "COMU"}, {"ARTE", "ARTN"}, {"ESCE", "LETR"}, {"IMAG", "COMU"},
                                     {"NATU", "INVE"}, {"DEPO", "SEGU"}, {"HOST", "ESTE"}};
        for (int k = 1; k <= 15; ++k)
            QTest::newRow(qPrintable(QString::number(k))) << k << QString::fromLatin1(expected[k - 1][0])
                                                          << QString::fromLatin1(expected[k - 1][1]);
    }
    void statementGivesItsActivities()
    {
        QFETCH(int, statement);
        QFETCH(QString, first);
        QFETCH(QString, second);
        Tprofe w;
        answerStageOne(w, {statement});
        const QString main = guidanceData().longStatements.item[size_t(statement)].code(1).trimmed();
        const QStringList codes = collectedCodes({statement});
        const auto codeA = [](int s) { return guidanceData().shortStatements.item[size_t(s)].codeA.str().trimmed(); };
        QList<int> picked;
        answerStagesTwoAndThree(
            w, [&](int s) { return codes.contains(codeA(s)) && (picked << s, true); }, -1);
        int best = -1;
        for (int q = 0; q < w.state().finalList.size() && best < 0; ++q)
            if (codeA(w.state().finalList[q]) == main)
                best = q;
        QVERIFY(best >= 0);
        w.BotFraRetClick(); // back to stage 3 to mark the best statement
        w.ListSelMouseUp(best);
        w.BotFraSigClick();
        QCOMPARE(rows(w.ListResulAct), (QStringList{QString(9, QLatin1Char(' ')) + it(625),
                                                    QStringLiteral("1. ") + activityName(activityOfCode(first)),
                                                    QStringLiteral("2. ") + activityName(activityOfCode(second))}));
        // The professions of the statement marked best, with their studies.
        QVERIFY(w.ListResulProf->count() >= 2);
        QCOMPARE(w.ListResulProf->item(0)->text(), QString());
        w.ListResulProfMouseMove(1);
        QCOMPARE(w.LabelTit3->text(), w.ListResulProf->item(1)->text());
        QVERIFY2(!w.ListTit->toPlainText().isEmpty(), qPrintable(w.LabelTit3->text()));
        // Hovering an activity lists its professions.
        w.ListResulActMouseMove(2);
        QCOMPARE(w.ListResProf->item(0)->text(), QString(5, QLatin1Char(' ')) + it(624) + QStringLiteral(" 2."));
        QVERIFY(w.ListResProf->count() > 1);
    }

    // Statement 1 leads to the doctor first, whose studies are medicine and
    // the health titles.
    void firstStatementListsDoctorAndStudies()
    {
        Tprofe w;
        answerStageOne(w, {1});
        answerStagesTwoAndThree(
            w, [](int s) { return guidanceData().shortStatements.item[size_t(s)].codeA.str().trimmed() == "SANI"; },
            0);
        const QStringList professions = rows(w.ListResulProf);
        QVERIFY2(professions.contains(QStringLiteral("- Médico/a")), qPrintable(professions.join('|')));
        const int doctor = int(professions.indexOf(QStringLiteral("- Médico/a")));
        w.ListResulProfMouseMove(doctor);
        const QStringList studies = w.ListTit->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(studies.value(0), QString(6, QLatin1Char(' ')) + it(627) + QLatin1Char(':'));
        QVERIFY2(studies.contains(QStringLiteral("Medicina")), qPrintable(studies.join('|')));
        // A click freezes the browsing until the pointer moves over the panel.
        w.ListResulProfMouseUp(1);
        const QString frozen = w.ListTit->toPlainText();
        w.ListResulProfMouseMove(professions.size() - 1);
        QCOMPARE(w.ListTit->toPlainText(), frozen);
        w.PanelResulMouseMove();
        w.ListResulProfMouseMove(doctor == 1 ? 2 : 1);
        QVERIFY(w.ListTit->toPlainText() != frozen || professions.size() == 2);
    }

    // No statement picked in stage 2 (or none marked in stage 3): the
    // results are still reached and show only the activities scored.
    void nothingPickedReachesResults()
    {
        Tprofe w;
        answerStageOne(w, {1});
        answerStagesTwoAndThree(w, [](int) { return false; }, -1);
        QVERIFY(w.state().finalList.isEmpty());
        QCOMPARE(rows(w.ListResulAct), QStringList{QString(9, QLatin1Char(' ')) + it(625)});
        QCOMPARE(w.ListResulProf->count(), 0);
        QVERIFY(w.ListTit->isHidden());
    }

    // Picks but none marked best: activities only, no professions.
    void noBestStatementShowsActivitiesOnly()
    {
        Tprofe w;
        answerStageOne(w, {2});
        answerStagesTwoAndThree(w, [](int) { return true; }, -1);
        QCOMPARE(w.ListResulAct->count(), 3);
        QCOMPARE(w.ListResulProf->count(), 0);
    }

    // Every long statement chosen is refused (more than three), as is none:
    // the closing message comes back instead of stage 2.
    void wrongCountShowsClosingMessageAgain_data()
    {
        QTest::addColumn<QList<int>>("chosen");
        QList<int> all;
        for (int k = 1; k <= guidanceData().longStatements.count; ++k)
            all << k;
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("four") << QList<int>{1, 2, 3, 4};
        QTest::newRow("every") << all;
    }
    void wrongCountShowsClosingMessageAgain()
    {
        QFETCH(QList<int>, chosen);
        Tprofe w;
        answerStageOne(w, chosen);
        w.BotFraSigClick();
        QCOMPARE(w.state().currentPage, 0);
        QVERIFY(w.PanelFrase->isVisible() || !w.PanelFrase->isHidden());
        QCOMPARE(w.LabelFrase0->text(), it(639));
        const QString expected = chosen.size() < 4 ? it(637) + QLatin1Char(' ') + it(636)
                                                   : it(634) + QLatin1Char(' ') + it(635) + QLatin1Char(' ') + it(636);
        QCOMPARE(w.LabelFrase->text(), expected);
    }

    // Every statement picked: three long ones fill the four pages, at most
    // two picks stay on a page, and the final list holds them all.
    void everyStatementPicked()
    {
        Tprofe w;
        answerStageOne(w, {1, 5, 9});
        // The review list toggles a statement and toggles it back.
        w.ListCuesMouseUp(1);
        QCOMPARE(w.state().chosen.count(true), 4);
        w.ListCuesMouseUp(1);
        w.BotFraSigClick();
        QVERIFY(w.state().stage2.pages >= 1 && w.state().stage2.pages <= 4);
        // A third pick leaves only itself picked.
        if (w.ListSel->count() >= 3) {
            w.ListSelMouseUp(0);
            w.ListSelMouseUp(1);
            w.ListSelMouseUp(2);
            QCOMPARE(w.ListSel->selectedItems().size(), 1);
            QVERIFY(w.ListSel->item(2)->isSelected());
        }
        // Enter picks the current statement as a click does.
        w.ListSel->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        const bool picked = w.ListSel->item(0)->isSelected();
        QTest::keyClick(w.ListSel, Qt::Key_Return);
        QCOMPARE(w.ListSel->item(0)->isSelected(), !picked);
        w.BotFraRetClick(); // back to the review of stage 1
        QVERIFY(!w.ListCues->isHidden());
        answerStagesTwoAndThree(w, [](int) { return true; }, 0);
        int picks = 0;
        for (const QList<int> &page : w.state().stage2.items)
            picks += qMin(2, int(page.size()));
        QCOMPARE(w.state().finalList.size(), picks);
        QCOMPARE(w.ListResulAct->count(), 3);
        // Back leaves the results for stage 3, then the pages one by one.
        w.BotFraRetClick();
        QVERIFY(w.PanelResul->isHidden());
        w.BotFraRetClick();
        QCOMPARE(w.state().currentPage, w.state().stage2.pages);
        QVERIFY(!w.state().finalMode);
    }

    // The pages: dealt like cards, at most four, never none.
    void pagesAreDealtLikeCards_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("perPage");
        QTest::newRow("none") << 0 << 1 << 4;
        QTest::newRow("nine") << 9 << 3 << 4;
        QTest::newRow("sixteen") << 16 << 4 << 4;
        QTest::newRow("twenty") << 20 << 4 << 5;
        QTest::newRow("fifty") << 50 << 4 << 13;
    }
    void pagesAreDealtLikeCards()
    {
        QFETCH(int, n);
        QFETCH(int, pages);
        QFETCH(int, perPage);
        QList<int> numbers;
        for (int j = 1; j <= n; ++j)
            numbers << j;
        const StageTwoPages p = dealPages(numbers);
        QCOMPARE(p.pages, pages);
        QCOMPARE(p.perPage, perPage);
        QCOMPARE(p.items.size(), pages);
        int dealt = 0;
        for (int page = 0; page < pages; ++page) {
            QVERIFY(p.items[page].size() <= perPage);
            for (int q = 0; q < p.items[page].size(); ++q)
                QCOMPARE(p.items[page][q], q * pages + page + 1);
            dealt += int(p.items[page].size());
        }
        QCOMPARE(dealt, n);
    }

    // Icons: the fifteen of the table, none beyond.
    void iconsOfTheStatements()
    {
        QCOMPARE(longStatementIcon(0), 2);
        QCOMPARE(longStatementIcon(14), 12);
        QCOMPARE(longStatementIcon(15), -1);
        QCOMPARE(longStatementIcon(-1), -1);
    }

    // Profession numbers out of range in the title tables are skipped.
    void studyIndexSkipsBadProfessions()
    {
        UniversityData &u = universityData();
        const auto saved = u.title[1];
        u.title[1][FieldProfession1] = 999;
        u.title[1][FieldProfession1 + 1] = -3;
        StudyIndex index;
        buildStudyIndex(index);
        u.title[1] = saved;
        for (const QList<int> &titles : index.degrees)
            QVERIFY(titles.size() <= maxTitles);
        QVERIFY(studiesOfProfession(index, 251).isEmpty());
        QVERIFY(studiesOfProfession(index, 0).isEmpty());
    }

    // The print goes to PDF under the student's name, with the professions
    // and their studies.
    void printsResults()
    {
        QTemporaryDir dir;
        fake().printToPdf = dir.filePath(QStringLiteral("profe.pdf"));
        fake().noticeAnswers = {NoticeYes, NoticeYes};
        fake().noticeFieldAnswers = {QString(), QStringLiteral("Lucía Pérez")};
        Tprofe w;
        answerStageOne(w, {1});
        answerStagesTwoAndThree(
            w, [](int s) { return guidanceData().shortStatements.item[size_t(s)].codeA.str().trimmed() == "SANI"; },
            0);
        w.BotImpClick();
        // An empty name is asked again.
        QCOMPARE(fake().notices.size(), 2);
        QCOMPARE(fake().notices[0].question, it(339));
        QCOMPARE(resultsState().studentName, QStringLiteral("Lucía Pérez"));
        QCOMPARE(fake().printDialogs, 1);
        int pages = 0;
        const QString text = pdfText(fake().printToPdf, &pages);
        QVERIFY(pages >= 1);
        QVERIFY2(text.contains(QStringLiteral("Lucía Pérez")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Médico/a")));
        QVERIFY(text.contains(QStringLiteral("Medicina")));
        QVERIFY(text.contains(it(642)));
        // The name is kept for the next print; a new start forgets it.
        w.BotImpClick();
        QCOMPARE(fake().notices.size(), 2);
        w.BotCuestioClick();
        QVERIFY(resultsState().studentName.isEmpty());
    }

    // Leaving asks first; "no" stays, "yes" goes back to the main menu.
    void leavingAsks()
    {
        Tprofe w;
        QWidget menu;
        navigation().mainMenu = &menu;
        navigation().fromAssistant = false;
        w.BotCuestioClick();
        w.show();
        fake().noticeAnswers = {NoticeNo, NoticeYes};
        w.BotAcabarClick();
        QVERIFY(w.isVisible());
        QCOMPARE(fake().notices.last().question, it(649));
        QVERIFY(fake().notices.last().secondLine.isEmpty());
        w.ListTitMouseDown();
        QCOMPARE(fake().notices.last().secondLine, it(650));
        QVERIFY(!w.isVisible());
        QVERIFY(menu.isVisible());
        navigation().mainMenu = nullptr;
    }
    // The main menu's door runs the entry operation and shows the screen;
    // leaving shows the menu again.
    void doorOpensTheScreen()
    {
        Tform0 m;
        Tprofe w;
        navigation().questionnaire.set(&w, &Tprofe::BotCuestioClick);
        navigation().mainMenu = &m;
        navigation().fromAssistant = false;
        resultsState().studentName = QStringLiteral("Antes");
        m.show();
        QTest::mouseClick(m.LabelProfe, Qt::LeftButton, {}, QPoint(5, 5));
        for (int i = 0; i < 10 && m.TimerPuerta->isActive(); ++i)
            m.TimerPuertaTimer();
        for (int i = 0; i < 30 && m.TimerZoom->isActive(); ++i)
            m.TimerZoomTimer();
        QVERIFY(w.isVisible());
        QVERIFY(!m.isVisible());
        QCOMPARE(w.state().position, -1);
        QVERIFY(!w.ListCues->isHidden() && !w.ListCues->isEnabled());
        QCOMPARE(w.LabelFrase0->text(), it(631));
        fake().noticeAnswers = {NoticeYes};
        w.BotAcabarClick();
        QVERIFY(m.isVisible());
        QVERIFY(!w.isVisible());
        navigation().mainMenu = nullptr;
    }
};

QTEST_MAIN(TestProfe)
#include "tst_profe.moc"
