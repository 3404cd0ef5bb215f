// The ESO questionnaire on the sample data: points by weight class and
// scale, answer profiles and their mark, suggested paths and weak areas, the
// quick part's advice and its second chance, and the screen from the main
// menu's door: answering, results, an itinerary's studies, print and save.

#include "cuestionario.h"
#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "guidefiles.h"
#include "itinerarios.h"
#include "menubutton.h"
#include "navigation.h"
#include "printing.h"
#include "resultsfile.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace sendera;
using sendera::test::FakePlatform;
using sendera::test::sampleDataFolder;

namespace {

// The top option of question k.
int topOption(int k) { return optionCount(esoQuestion(k).scale); }

// Every question of the groups in `all`, and the interest questions (above
// 35) of the groups in `interests`, answered with their top option.
QList<int> profile(const QList<int> &all, const QList<int> &interests)
{
    QList<int> answers(esoQuestionCount() + 1, 1);
    const auto mark = [&answers](int g, int above) {
        const NumberList &m = guidanceData().groups.members(3, g);
        for (int j = 1; j <= m.size(); ++j)
            if (m.at(j) > above && m.at(j) < answers.size())
                answers[m.at(j)] = topOption(m.at(j));
    };
    for (int g : all)
        mark(g, 0);
    for (int g : interests)
        mark(g, habitQuestions);
    return answers;
}

QList<int> habitAreas() { return {14, 15, 16, 17, 18, 19}; }

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList rows(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// A screen standing in for the intermediate screen, with its entry.
class ProbeScreen : public ScreenWindow {
    Q_OBJECT
public:
    int entries = 0;
    void entryClick() { ++entries; }
};

} // namespace

class TestCuestionario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void points_data();
    void points();
    void profiles_data();
    void profiles();
    void everyAnswerTop();
    void quickAdvice_data();
    void quickAdvice();
    void secondChanceOnce();

    void everyIntermediateItemLeadsToATitle();
    void doorRunsToResults();
    void failedQuickPartLeadsToIntermediate();
    void quickThenContinue();
    void restartKeepsOrClears_data();
    void restartKeepsOrClears();
    void resultLineListsStudies();
    void printResults();
    void save_data();
    void save();

private:
    FakePlatform fake_;
    TForm2 *form_ = nullptr;
    QString previousDir_;
};

void TestCuestionario::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    if (sampleDataFolder().isEmpty())
        QSKIP("SENDERA_DATA is not set");
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(sampleDataFolder()));
    releaseTables();
    dataStore().languageFolder = QStringLiteral("cas/");
    dataStore().centreName = QStringLiteral("IES Prueba");
    QVERIFY(loadInterfaceTexts());
    distributeInterfaceTexts();
    QVERIFY(loadDegreesLanguageFiles());
    prepareDegreesLanguageTables();
    QVERIFY(loadDegreesCommonFiles());
    form_ = new TForm2;
    QVERIFY(!dataStore().startupFailed);
    form_->ensureComponents();
    QVERIFY(esoQuestionCount() > habitQuestions);
}

void TestCuestionario::init()
{
    navigation() = Navigation();
    navigation().esoQuestionnaire.set(form_, &TForm2::openQuestionnaireMode);
    resetEsoQuestionnaireState();
    resetResultsState();
    fake_.messages.clear();
    fake_.notices.clear();
    fake_.noticeAnswers.clear();
    fake_.noticeFieldAnswers.clear();
    fake_.saveAnswers.clear();
    fake_.saveFileNames.clear();
    fake_.saveExtensions.clear();
    fake_.printDialogs = 0;
    fake_.printConfirm = true;
    fake_.printToPdf.clear();
    navigation().esoQuestionnaire.enter();
    form_->show();
}

void TestCuestionario::cleanup()
{
    form_->acabarCuesClick();
    form_->hide();
}

void TestCuestionario::points_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("max");
    QTest::newRow("yes, class 9") << 2 << 9 << 2 << 30 << 30;
    QTest::newRow("yes, class 6: nothing, max 7") << 2 << 6 << 2 << 0 << 7;
    QTest::newRow("no, class 9") << 1 << 9 << 2 << 0 << 30;
    QTest::newRow("fourth of four, class 4") << 4 << 4 << 3 << 7 << 7;
    QTest::newRow("fifth of five, class 8") << 5 << 8 << 5 << 20 << 20;
    QTest::newRow("fifth, class 5: nothing") << 5 << 5 << 5 << 0 << 10;
    QTest::newRow("third, class 2") << 3 << 2 << 4 << 2 << 3;
    QTest::newRow("third of four, class 6: nothing") << 3 << 6 << 3 << 0 << 7;
}

void TestCuestionario::points()
{
    QFETCH(int, answer);
    QFETCH(int, weight);
    QFETCH(int, scale);
    QFETCH(int, points);
    QFETCH(int, max);
    QCOMPARE(answerPoints(answer, weight, scale), points);
    QCOMPARE(maxPoints(weight), max);
}

void TestCuestionario::profiles_data()
{
    QTest::addColumn<QList<int>>("all");
    QTest::addColumn<QList<int>>("interests");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second"); // 0: none
    QTest::addColumn<QList<int>>("weak");
    // Nothing answered: every grade 0, the first itinerary by data order.
    QTest::newRow("no answer") << QList<int>{} << QList<int>{} << " 0.0" << 1 << 0 << habitAreas();
    QTest::newRow("health interests only") << QList<int>{} << QList<int>{5} << " 0.0" << 5 << 0 << habitAreas();
    QTest::newRow("habits and languages") << habitAreas() << QList<int>{2} << "10.0" << 2 << 0 << QList<int>{};
    // Planning habits alone: 6 of 35 questions at 7 points.
    QTest::newRow("planning and health") << QList<int>{14} << QList<int>{5} << " 1.7" << 5 << 0
                                         << QList<int>{15, 16, 17, 18, 19};
    // Maths with its two habit questions leads list A; on interests alone
    // languages ties and comes first in data order: a second suggestion.
    QTest::newRow("maths with habits, languages") << QList<int>{3} << QList<int>{2} << " 0.6" << 3 << 2
                                                  << habitAreas();
    // Engineering names two paths: no second suggestion.
    QTest::newRow("engineering") << QList<int>{1} << QList<int>{2} << " 0.6" << 1 << 0 << habitAreas();
}

void TestCuestionario::profiles()
{
    QFETCH(QList<int>, all);
    QFETCH(QList<int>, interests);
    QFETCH(QString, mark);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QList<int>, weak);
    const FullResult r = fullResult(profile(all, interests));
    QCOMPARE(QString::asprintf("%4.1f", r.mark), mark);
    QCOMPARE(r.orderA.first(), first);
    QCOMPARE(r.first, pathLabel(first));
    QCOMPARE(r.secondItinerary, second);
    QCOMPARE(r.second.isEmpty(), second == 0);
    if (second)
        QCOMPARE(r.second, it(123) + QLatin1Char(' ') + pathLabel(second));
    QCOMPARE(r.weakAreas, weak);
    QVERIFY(r.lines.contains(it(152) + QLatin1Char(' ') + mark));
    QCOMPARE(r.lines.value(r.firstSuggestionLine), QString(6, QLatin1Char(' ')) + r.first);
    QCOMPARE(r.lines.contains(guidanceData().itineraryTexts.text(48)), weak.isEmpty());
    // The results start the same way whatever the answers.
    QCOMPARE(r.lines.value(2), it(124));
}

void TestCuestionario::everyAnswerTop()
{
    QList<int> answers(esoQuestionCount() + 1, 1);
    for (int k = 1; k < answers.size(); ++k)
        answers[k] = topOption(k);
    const FullResult r = fullResult(answers);
    QCOMPARE(QString::asprintf("%4.1f", r.mark), QStringLiteral("10.0"));
    QVERIFY(r.weakAreas.isEmpty());
    // Every grade is then highest for the itinerary with most points to give.
    int best = 0;
    double bestMax = -1;
    for (int g = 1; g <= esoItineraries; ++g) {
        double max = 0;
        const NumberList &m = guidanceData().groups.members(3, g);
        for (int j = 1; j <= m.size(); ++j)
            max += maxPoints(esoQuestion(m.at(j)).weightClass);
        if (max > bestMax) {
            bestMax = max;
            best = g;
        }
    }
    QCOMPARE(r.orderA.first(), best);
    for (int g = 1; g <= esoItineraries; ++g)
        QVERIFY(r.gradeA[g] > 9.9);
    bool chance = true;
    const QuickResult q = quickResult(answers, chance);
    QVERIFY(q.passed);
    QCOMPARE(q.lines.value(3), it(142));
    QCOMPARE(q.lines.last(), it(201));
}

void TestCuestionario::quickAdvice_data()
{
    QTest::addColumn<int>("atThird"); // habit questions answered with option 3 (5 points), from the first
    QTest::addColumn<QStringList>("advice");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<bool>("passed");
    QTest::newRow("nothing answered") << 0 << QStringList{it(150), it(151)} << it(202) << false;
    // 23 x 5 / 245 = 4.7: the second chance.
    QTest::newRow("second chance") << 23 << QStringList{it(146), it(147), it(148), it(149)} << QString() << false;
    // 25 x 5 / 245 = 5.1, the last ten questions unanswered: weak areas.
    QTest::newRow("middle with weak areas") << 25 << QStringList{it(144), it(145)} << it(201) << true;
    QTest::newRow("every habit at option 3") << 35 << QStringList{it(142), it(143)} << it(201) << true;
}

void TestCuestionario::quickAdvice()
{
    QFETCH(int, atThird);
    QFETCH(QStringList, advice);
    QFETCH(QString, closing);
    QFETCH(bool, passed);
    QList<int> answers(esoQuestionCount() + 1, 1);
    for (int k = 1; k <= atThird; ++k)
        answers[k] = 3;
    bool chance = true;
    const QuickResult r = quickResult(answers, chance);
    QCOMPARE(r.passed, passed);
    QCOMPARE(r.lines.mid(3, advice.size()), advice);
    QCOMPARE(r.lines.last(), closing);
    QCOMPARE(r.lines.contains(QStringLiteral("   ") + it(125)), !closing.isEmpty());
}

void TestCuestionario::secondChanceOnce()
{
    QList<int> answers(esoQuestionCount() + 1, 1);
    for (int k = 1; k <= 23; ++k)
        answers[k] = 3;
    bool chance = true;
    QCOMPARE(quickResult(answers, chance).lines.value(5), it(148));
    QVERIFY(!chance);
    const QuickResult again = quickResult(answers, chance);
    QCOMPARE(again.lines.mid(3, 2), (QStringList{it(150), it(151)}));
    QCOMPARE(again.lines.last(), it(202));
}

// Page 2 of the intermediate-level questionnaire offers no dead end.
void TestCuestionario::everyIntermediateItemLeadsToATitle()
{
    const VocationalData &v = vocationalData();
    const int items = guidanceData().cuesgm.count;
    QVERIFY(items >= 60);
    QList<int> unnamed;
    for (int j = 1; j <= items; ++j) {
        bool named = false;
        for (int t = 1; t <= v.fp2.lines.count && !named; ++t)
            for (int k = 5; k <= 7; ++k)
                named = named || v.datfpm.value(t, k) == j;
        if (!named)
            unnamed << j;
    }
    QCOMPARE(unnamed, QList<int>{});
}

void TestCuestionario::failedQuickPartLeadsToIntermediate()
{
    ProbeScreen probe;
    navigation().intermediate.set(&probe, &ProbeScreen::entryClick);
    form_->BotCuestio3Click();
    form_->BotResCuesClick();
    QVERIFY(!esoQuestionnaireState().partOnePassed);
    QCOMPARE(rows(form_->ListresCues).last(), it(202));
    form_->BotContinuarClick();
    QCOMPARE(probe.entries, 1);
    QVERIFY(probe.isVisible());
    QVERIFY(!form_->PanelCuestio->isVisible());
    QVERIFY(esoQuestionnaireState().closedBefore);
    probe.hide();
}

void TestCuestionario::doorRunsToResults()
{
    QVERIFY(form_->botCuestio->isVisible());
    QVERIFY(!form_->BotItinerarios->isVisible());
    form_->botCuestio->click();
    QVERIFY(form_->PanelMenu2->isVisible());
    form_->BotCuestio1->click();
    QVERIFY(form_->Gcuestio->isVisible());
    QVERIFY(!form_->botCuestio->isEnabled());
    QCOMPARE(form_->Gcuestio->rowCount(), esoQuestionCount() + 1);
    QCOMPARE(form_->Gcuestio->item(0, 2)->text(), QStringLiteral("Not"));
    // A click on a question moves its answer on, round to the first.
    const QRect cell = form_->Gcuestio->visualItemRect(form_->Gcuestio->item(1, 0));
    QTest::mouseClick(form_->Gcuestio->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(esoQuestionnaireState().answers[1], 2);
    QCOMPARE(form_->Gcuestio->item(1, 1)->text(), optionLabel(2, esoQuestion(1).scale));
    QCOMPARE(form_->Gcuestio->item(1, 2)->text(), QStringLiteral("*"));
    for (int i = 0; i < 3; ++i)
        form_->GcuestioClick(1);
    QCOMPARE(esoQuestionnaireState().answers[1], 1);
    QCOMPARE(form_->Gcuestio->item(1, 1)->text(), optionLabel(1, esoQuestion(1).scale));
    // Enter on a question answers it as a click does.
    form_->Gcuestio->setCurrentCell(2, 0);
    QTest::keyClick(form_->Gcuestio, Qt::Key_Return);
    QCOMPARE(esoQuestionnaireState().answers[2], 2);
    form_->GcuestioClick(2);
    form_->GcuestioClick(2);
    form_->GcuestioClick(2);
    QCOMPARE(esoQuestionnaireState().answers[2], 1);
    // The header row and rows past the last answer nothing.
    form_->GcuestioClick(0);
    form_->GcuestioClick(esoQuestionCount() + 5);

    const QList<int> answers = profile({3}, {2});
    for (int k = 1; k < answers.size(); ++k)
        for (int a = 1; a < answers[k]; ++a)
            form_->GcuestioClick(k);
    form_->BotResCues->click();
    QVERIFY(form_->ListresCues->isVisible());
    QVERIFY(!form_->Gcuestio->isVisible());
    const FullResult expected = fullResult(answers);
    QCOMPARE(rows(form_->ListresCues), expected.lines);
    QCOMPARE(form_->ListresCues->font().family(), QStringLiteral("Courier New"));
    // Icons on the suggestion and the list-A lines only.
    const auto drawn = [this](int row) {
        const QImage image = form_->ListresCues->item(row)->icon().pixmap(form_->ListresCues->iconSize()).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    return true;
        return false;
    };
    QVERIFY(drawn(expected.firstSuggestionLine));
    QVERIFY(drawn(expected.firstListALine + 5));
    QVERIFY(!drawn(0));
    QVERIFY(!drawn(expected.firstListALine + 6));
    QVERIFY(form_->ImpResul->isVisible());
    QVERIFY(form_->grabar->isVisible());
    // Pressed again it goes back to the grid.
    form_->BotResCues->click();
    QVERIFY(form_->Gcuestio->isVisible());
    QCOMPARE(form_->BotResCues->text(), it(45));
    form_->AcabarCues->click();
    QVERIFY(!form_->PanelCuestio->isVisible());
    QVERIFY(form_->botCuestio->isEnabled());
}

void TestCuestionario::quickThenContinue()
{
    form_->BotCuestio3Click();
    QCOMPARE(form_->Gcuestio->rowCount(), habitQuestions + 1);
    for (int k = 1; k <= habitQuestions; ++k)
        for (int a = 1; a < 4; ++a)
            form_->GcuestioClick(k);
    form_->BotResCuesClick();
    QVERIFY(esoQuestionnaireState().partOnePassed);
    QVERIFY(form_->BotContinuar->isVisible());
    QCOMPARE(form_->BotContinuar->text(), it(41));
    QCOMPARE(rows(form_->ListresCues).value(3), it(142));
    form_->BotContinuarClick();
    // The second part adds the interests, the habits' answers kept.
    QCOMPARE(form_->Gcuestio->rowCount(), esoQuestionCount() + 1);
    QCOMPARE(esoQuestionnaireState().answers[habitQuestions], 4);
    QVERIFY(!esoQuestionnaireState().quickMode);
    form_->BotResCuesClick();
    QCOMPARE(rows(form_->ListresCues), fullResult(esoQuestionnaireState().answers).lines);
}

void TestCuestionario::restartKeepsOrClears_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes starts afresh") << int(NoticeYes);
    QTest::newRow("no keeps the answers") << int(NoticeNo);
}

void TestCuestionario::restartKeepsOrClears()
{
    QFETCH(int, answer);
    form_->BotCuestio3Click();
    form_->GcuestioClick(2);
    resultsState().studentName = QStringLiteral("Ana");
    form_->acabarCuesClick();
    fake_.noticeAnswers = {answer};
    form_->BotCuestio3Click();
    QCOMPARE(fake_.notices.size(), 1);
    QCOMPARE(fake_.notices.first().question, it(329));
    if (answer == NoticeYes) {
        QCOMPARE(esoQuestionnaireState().answers[2], 1);
        QVERIFY(resultsState().studentName.isEmpty());
        QCOMPARE(form_->Gcuestio->rowCount(), habitQuestions + 1);
    } else {
        QCOMPARE(esoQuestionnaireState().answers[2], 2);
        QCOMPARE(resultsState().studentName, QStringLiteral("Ana"));
        QVERIFY(!esoQuestionnaireState().quickMode);
        QCOMPARE(form_->Gcuestio->rowCount(), esoQuestionCount() + 1);
    }
}

void TestCuestionario::resultLineListsStudies()
{
    form_->BotCuestio1Click();
    esoQuestionnaireState().answers = profile({3}, {2});
    form_->BotResCuesClick();
    const FullResult &r = esoQuestionnaireState().full;
    // Lines outside list A open nothing.
    form_->ListresCuesClick(r.firstSuggestionLine);
    QVERIFY(!form_->PanelCar->isVisible());
    const int g = r.orderA.first();
    form_->ListresCuesClick(r.firstListALine);
    QVERIFY(form_->PanelCar->isVisible());
    const QStringList studies = rows(form_->ListCar);
    QCOMPARE(studies.value(0), QStringLiteral("   ") + guidanceData().itineraryTexts.text(g));
    QVERIFY(studies.contains(QStringLiteral("- ") + it(80)));
    QVERIFY(studies.contains(QStringLiteral("- ") + it(84) + QLatin1Char(' ') + it(46)));
    QVERIFY(studies.size() > 6);

    QTemporaryDir dir;
    fake_.printToPdf = dir.filePath(QStringLiteral("studies.pdf"));
    form_->BotImpTitMouseUp();
    const QString text = pdfText(fake_.printToPdf);
    QVERIFY2(text.contains(it(190)), qPrintable(text.left(400)));
    QVERIFY(text.contains(studies.value(3).trimmed()));
    form_->BotCerrar->click();
    QVERIFY(!form_->PanelCar->isVisible());
}

void TestCuestionario::printResults()
{
    form_->BotCuestio1Click();
    esoQuestionnaireState().answers = profile(habitAreas(), {5});
    form_->BotResCuesClick();
    QTemporaryDir dir;
    fake_.printToPdf = dir.filePath(QStringLiteral("results.pdf"));
    // A cancelled name prints nothing.
    fake_.noticeAnswers = {NoticeNo};
    form_->ImpResulClick();
    QCOMPARE(fake_.printDialogs, 0);
    fake_.noticeAnswers = {NoticeYes};
    fake_.noticeFieldAnswers = {QStringLiteral("  Ana Pérez  ")};
    form_->ImpResulClick();
    QCOMPARE(fake_.printDialogs, 1);
    QCOMPARE(resultsState().studentName, QStringLiteral("Ana Pérez"));
    const QString text = pdfText(fake_.printToPdf);
    QVERIFY2(text.contains(QStringLiteral("Ana Pérez")), qPrintable(text.left(400)));
    QVERIFY(text.contains(guidanceData().itineraryTexts.text(21).trimmed()));
    QVERIFY(text.contains(pathLabel(5).trimmed()));
    // The name is kept: the second print does not ask again.
    form_->ImpResulClick();
    QCOMPARE(fake_.notices.size(), 2);
}

void TestCuestionario::save_data()
{
    QTest::addColumn<int>("outcome"); // 0 saved, 1 cancelled, 2 folder missing, 3 read-only folder
    QTest::newRow("saved") << 0;
    QTest::newRow("cancelled") << 1;
    QTest::newRow("folder missing") << 2;
    QTest::newRow("read-only folder") << 3;
}

void TestCuestionario::save()
{
    QFETCH(int, outcome);
    QTemporaryDir dir;
    const QString path = dir.filePath(outcome == 2 ? QStringLiteral("no/such/r.txt") : QStringLiteral("r.txt"));
    if (outcome == 3) {
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (QFile f(dir.filePath(QStringLiteral("probe"))); f.open(QIODevice::WriteOnly))
            QSKIP("this user writes into read-only folders");
    }
    if (outcome != 1)
        fake_.saveAnswers = {path};
    fake_.noticeAnswers = {NoticeYes};
    fake_.noticeFieldAnswers = {QStringLiteral("Ana/Luis\tPérez")};
    form_->BotCuestio1Click();
    esoQuestionnaireState().answers = profile({3}, {2});
    form_->BotResCuesClick();
    form_->grabarClick();
    QCOMPARE(fake_.saveExtensions, QStringList{QStringLiteral("TXT")});
    QCOMPARE(fake_.saveFileNames, QStringList{QStringLiteral("Ana_Luis_Pérez")});
    switch (outcome) {
    case 0: {
        QVERIFY(fake_.messages.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("Ana/Luis\tPérez"));
        QCOMPARE(lines.value(1), QString());
        QCOMPARE(lines.mid(2, esoQuestionnaireState().full.lines.size()), esoQuestionnaireState().full.lines);
        break;
    }
    case 1:
        QVERIFY(fake_.messages.isEmpty());
        break;
    default:
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(fake_.messages, QStringList{QStringLiteral("Lo siento. No puedo grabar.")});
        QVERIFY(!QFile::exists(path));
    }
}

QTEST_MAIN(TestCuestionario)
#include "tst_cuestionario.moc"
