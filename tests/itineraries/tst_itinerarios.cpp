// The itineraries screen on the sample data: the diagram drawn step by step
// and the moment its buttons appear, every button's list or print, the
// list's placement and closing, the more-information bars, the seven
// itinerary prints read back from PDF, and the list builders on small
// fixtures.

#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "guidefiles.h"
#include "itinerarios.h"
#include "itinerarioslists.h"
#include "look.h"
#include "menubutton.h"
#include "menulabel.h"
#include "navigation.h"
#include "printing.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace sendera;
using sendera::test::FakePlatform;
using sendera::test::sampleDataFolder;

namespace {

// x of the red line of diagram step k (1 to 7) and a row every line crosses.
constexpr std::array<int, 8> lineX = {0, 373, 438, 492, 573, 633, 693, 774};
constexpr int lineRow = 300;

bool isRed(const QImage &image, int x, int y) { return image.pixelColor(x, y) == QColor(255, 0, 0); }

QStringList listRows(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A screen standing in for one built elsewhere, with an entry operation.
class ProbeScreen : public ScreenWindow {
    Q_OBJECT
public:
    int entries = 0;
    void entryClick() { ++entries; }
};

} // namespace

class TestItinerarios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingBeforeStart();
    void stepsDrawOneLineEach();
    void restartAfterLeaving();
    void everyButtonOpensItsList_data();
    void everyButtonOpensItsList();
    void listPlacement_data();
    void listPlacement();
    void secondClickOnlyCloses();
    void moreInformationOpensDegreesAndTitles();
    void moreInformationHandsOver_data();
    void moreInformationHandsOver();
    void noBarFromAssistant();
    void leavingReturnsToMainMenu();
    void prints_data();
    void prints();
    void cancelledPrintChangesNothing();

    void informationListWithTwentyLines();
    void degreeAndTitleListOfTrack();
    void subjectListOfThreeAndSevenDigits();
    void printStopsAtCapacity();

private:
    void complete();

    FakePlatform fake_;
    TForm2 *form_ = nullptr;
    QString previousDir_;
    QTemporaryDir out_;
};

void TestItinerarios::initTestCase()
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
    QElapsedTimer clock;
    clock.start();
    form_ = new TForm2;
    qInfo("itineraries screen created in %lld ms", clock.elapsed());
    QVERIFY(!dataStore().startupFailed);
    form_->ensureComponents();
}

void TestItinerarios::init()
{
    navigation() = Navigation();
    navigation().itineraries.set(form_, &TForm2::openItineraryMode);
    fake_.printDialogs = 0;
    fake_.printConfirm = true;
    fake_.printToPdf.clear();
    navigation().itineraries.enter();
    form_->show();
}

void TestItinerarios::cleanup()
{
    form_->BitAcabarLogseClick();
    form_->hide();
}

void TestItinerarios::complete()
{
    form_->BotItinerariosClick();
    for (int i = 0; i < 8; ++i)
        form_->FormClick();
}

void TestItinerarios::nothingBeforeStart()
{
    QTest::keyClick(form_, Qt::Key_Space);
    form_->FormClick();
    QCOMPARE(form_->currentStep(), -1);
    QVERIFY(!itinerariesState().diagramActive);
    QVERIFY(form_->BotItinerarios->isVisible());
    QVERIFY(!form_->botCuestio->isVisible());
    // Buttons do nothing before the diagram is complete.
    form_->entryClick(3);
    QVERIFY(!form_->List_Sel->isVisible());
}

void TestItinerarios::stepsDrawOneLineEach()
{
    form_->BotItinerariosClick();
    QCOMPARE(form_->currentStep(), 0);
    QVERIFY(navigation().returnToItineraries);
    QVERIFY(!form_->TilArr->isVisible());
    QCOMPARE(form_->PanelItiner->width(), form_->payuda->x() + form_->payuda->width() + 3);
    QCOMPARE(itinerariesState().helpLines[0], it(192));
    const QImage &canvas = form_->canvas->image();
    QVERIFY(!isRed(canvas, lineX[1], lineRow));
    for (int step = 1; step <= 7; ++step) {
        // A key advances as a click does, whichever component has the focus.
        if (step == 3)
            QTest::keyClick(form_->BotLOMCE, Qt::Key_Space);
        else if (step % 2)
            QTest::keyClick(form_, Qt::Key_A);
        else
            form_->FormClick();
        QCOMPARE(form_->currentStep(), step);
        QVERIFY2(isRed(canvas, lineX[size_t(step)], lineRow), qPrintable(QString::number(step)));
        if (step < 7)
            QVERIFY(!isRed(canvas, lineX[size_t(step + 1)], lineRow));
        QVERIFY(!form_->diagramButton[2]->isVisible());
    }
    // The help of the last step, then the eighth advance shows the buttons.
    QCOMPARE(itinerariesState().helpLines[0], it(258));
    form_->FormClick();
    QVERIFY(!itinerariesState().stepping);
    for (int e = firstDiagramEntry; e <= lastDiagramEntry; ++e) {
        QToolButton *b = form_->diagramButton[size_t(e)];
        QVERIFY(b->isVisible());
        QCOMPARE(b->pos(), entryPosition(e));
        QCOMPARE(b->toolTip(), entryHint(e));
    }
    QCOMPARE(itinerariesState().helpLines[0], it(260));
    // The help lines appear one per tick, with the girl's picture changing.
    for (int tick = 1; tick <= 9; ++tick)
        form_->TimerAyudaTimer();
    QCOMPARE(form_->LabelAyu[2]->text(), it(262));
    QVERIFY(!form_->TimerAyuda->isActive());
    // Nothing more advances.
    form_->FormClick();
    QCOMPARE(form_->currentStep(), 7);
    QVERIFY(form_->diagramButton[2]->isVisible());
}

void TestItinerarios::restartAfterLeaving()
{
    complete();
    form_->BitAcabarLogseClick();
    QCOMPARE(form_->currentStep(), -1);
    QVERIFY(!form_->diagramButton[2]->isVisible());
    QVERIFY(!isRed(form_->canvas->image(), lineX[1], lineRow));
    navigation().itineraries.enter();
    form_->show();
    form_->BotItinerariosClick();
    QCOMPARE(form_->currentStep(), 0);
    QVERIFY(!form_->diagramButton[2]->isVisible());
}

void TestItinerarios::everyButtonOpensItsList_data()
{
    QTest::addColumn<int>("entry");
    for (int e = firstDiagramEntry; e <= lastDiagramEntry; ++e)
        QTest::newRow(diagramEntry(e)->button) << e;
}

// Every information and subject list has several rows on the sample data;
// every print button prints a document of several lines.
void TestItinerarios::everyButtonOpensItsList()
{
    QFETCH(int, entry);
    complete();
    const DiagramEntry *e = diagramEntry(entry);
    fake_.printConfirm = false;
    QTest::mouseClick(form_->diagramButton[size_t(entry)], Qt::LeftButton);
    if (e->action == EntryAction::Print) {
        QCOMPARE(fake_.printDialogs, 1);
        QVERIFY(!form_->List_Sel->isVisible());
        QVERIFY(itineraryDocument(e->value).lines.size() > 20);
        return;
    }
    QVERIFY(form_->List_Sel->isVisible());
    const QStringList rows = listRows(form_->List_Sel);
    int filled = 0;
    for (const QString &r : rows)
        filled += !r.trimmed().isEmpty();
    QVERIFY2(filled >= 4, qPrintable(rows.join(QLatin1Char('|'))));
    // Each list shows the rows of its own code.
    if (e->action == EntryAction::Information)
        QCOMPARE(rows, informationList(e->value));
    else
        QCOMPARE(rows, subjectList(subjectHeader(entry), QString::fromLatin1(e->subjectCode)));
}

void TestItinerarios::listPlacement_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QRect>("list");
    QTest::addColumn<bool>("bar");
    // Information list of 10 lines, with its bar: made 300 high.
    QTest::newRow("Humanidades, with the bar") << 7 << QRect(420, 135, 300, 300) << true;
    // Near the right edge: moved left to end 30 pixels before it.
    QTest::newRow("certificates, right edge") << 44 << QRect(694, 315, 300, 225) << true;
    // Near the bottom: grows upwards.
    QTest::newRow("PMAR, bottom and right") << 45 << QRect(694, 600 - 224, 300, 225) << false;
    // A subject list of an entry up to 40 is tall.
    QTest::newRow("2nd Artes subjects") << 25 << QRect(360, 240, 300, 225) << false;
}

void TestItinerarios::listPlacement()
{
    QFETCH(int, entry);
    QFETCH(QRect, list);
    QFETCH(bool, bar);
    complete();
    form_->entryClick(entry);
    const QRect rightEdge = QRect(list.right() - 65, list.bottom() - 22, 60, 20);
    QCOMPARE(form_->List_Sel->geometry(), list);
    QCOMPARE(form_->botContextual->isVisible(), bar);
    if (bar) {
        QCOMPARE(form_->botContextual->geometry(), QRect(list.left(), list.bottom() + 1, 247, 22));
        QCOMPARE(form_->BotCerrarV->pos(), QPoint(list.left() + 247 + 3, list.bottom() + 1));
        // The bar blinks four times and ends showing its caption.
        for (int tick = 1; tick <= 9; ++tick) {
            form_->TimerParpadeoTimer();
            if (tick <= 8)
                QCOMPARE(form_->botContextual->text(), tick % 2 ? it(43) : QString());
        }
        QCOMPARE(form_->botContextual->text(), it(43));
        QVERIFY(!form_->TimerParpadeo->isActive());
    } else {
        QCOMPARE(form_->BotCerrarV->geometry(), rightEdge);
    }
    QVERIFY(form_->BotCerrarV->isVisible());
    QTest::mouseClick(form_->BotCerrarV, Qt::LeftButton);
    QVERIFY(!form_->List_Sel->isVisible());
    QVERIFY(!form_->botContextual->isVisible());
    QVERIFY(itinerariesState().listClosed);
}

void TestItinerarios::secondClickOnlyCloses()
{
    complete();
    form_->entryClick(3);
    QVERIFY(form_->List_Sel->isVisible());
    form_->entryClick(7);
    QVERIFY(!form_->List_Sel->isVisible());
    form_->entryClick(7);
    QVERIFY(form_->List_Sel->isVisible());
    QCOMPARE(listRows(form_->List_Sel), informationList(42));
    // Escape and a click on the diagram close it too.
    QTest::keyClick(form_, Qt::Key_Escape);
    QVERIFY(!form_->List_Sel->isVisible());
    form_->entryClick(7);
    form_->FormClick();
    QVERIFY(!form_->List_Sel->isVisible());
}

void TestItinerarios::moreInformationOpensDegreesAndTitles()
{
    complete();
    form_->entryClick(8); // Ciencias Sociales
    QVERIFY(form_->botContextual->isVisible());
    form_->botContextual->released();
    QVERIFY(navigation().cameFromItineraries);
    QVERIFY(form_->List_Sel->isVisible());
    QVERIFY(!form_->botContextual->isVisible());
    const QStringList rows = listRows(form_->List_Sel);
    QCOMPARE(rows.value(0), QLatin1Char('-') + it(60));
    QCOMPARE(rows.value(1), it(168));
    QVERIFY(rows.contains(it(171)));
    // Degrees of the social sciences and higher titles of the track follow.
    QVERIFY(rows.indexOf(it(171)) > 10);
    QVERIFY(rows.size() > rows.indexOf(it(171)) + 5);
    QCOMPARE(form_->List_Sel->height(), 225);
}

void TestItinerarios::moreInformationHandsOver_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("screen"); // 0 certificates, 1 basic, 2 intermediate
    QTest::newRow("certificates") << 44 << 0;
    QTest::newRow("basic, from PMAR access") << 46 << 1;
    QTest::newRow("basic") << 48 << 1;
    QTest::newRow("intermediate") << 47 << 2;
}

void TestItinerarios::moreInformationHandsOver()
{
    QFETCH(int, entry);
    QFETCH(int, screen);
    ProbeScreen probe;
    ScreenEntry *target[] = {&navigation().certificates, &navigation().basic, &navigation().intermediate};
    target[screen]->set(&probe, &ProbeScreen::entryClick);
    complete();
    form_->entryClick(entry);
    QVERIFY(form_->botContextual->isVisible());
    form_->botContextual->released();
    QCOMPARE(probe.entries, 1);
    QVERIFY(probe.isVisible());
    QVERIFY(!form_->isVisible());
    QVERIFY(navigation().cameFromItineraries);
    QVERIFY(navigation().returnToItineraries);
    // The list waits behind the other screen.
    QVERIFY(!itinerariesState().listClosed);
    // The other screen's Back returns here through the entry operation.
    probe.handOverTo(navigation().itineraries.enter());
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->currentStep(), 7);
    QVERIFY(form_->diagramButton[2]->isVisible());
}

void TestItinerarios::noBarFromAssistant()
{
    complete();
    navigation().fromAssistant = true;
    form_->entryClick(47);
    QVERIFY(form_->List_Sel->isVisible());
    QVERIFY(!form_->botContextual->isVisible());
    navigation().fromAssistant = false;
}

void TestItinerarios::leavingReturnsToMainMenu()
{
    ProbeScreen menu, assistant;
    navigation().mainMenu = &menu;
    navigation().assistant = &assistant;
    complete();
    form_->BitAcabarLogseClick();
    QVERIFY(menu.isVisible());
    QVERIFY(!form_->isVisible());
    QVERIFY(!navigation().returnToItineraries);
    QVERIFY(form_->TilArr->isVisibleTo(form_));
    QCOMPARE(form_->PanelItiner->width(), clientWidth);
    navigation().fromAssistant = true;
    form_->show();
    form_->BitAcabarLogseClick();
    QVERIFY(assistant.isVisible());
    navigation().fromAssistant = false;
}

void TestItinerarios::prints_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("itinerary");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("firstInformation"); // code whose first line is printed
    QTest::newRow("Humanidades") << 5 << 1 << it(59) << 21;
    QTest::newRow("Ciencias Sociales") << 6 << 3 << it(60) << 22;
    QTest::newRow("Tecnológico") << 11 << 4 << it(61) << 25;
    QTest::newRow("Ciencias de la Salud") << 12 << 5 << it(62) << 24;
    QTest::newRow("Ciencias") << 18 << 6 << it(63) << 26;
    QTest::newRow("vocational training") << 17 << 7 << informationList(36).value(0) << 36;
    QTest::newRow("Artes") << 2 << 8 << it(64) << 23;
}

// Each print goes to PDF: its title, its first line (empty, then the
// heading IT 66) and its last lines, course by course.
void TestItinerarios::prints()
{
    QFETCH(int, entry);
    QFETCH(int, itinerary);
    QFETCH(QString, title);
    QFETCH(int, firstInformation);
    complete();
    const ItineraryDocument doc = itineraryDocument(itinerary);
    QCOMPARE(doc.title, title);
    QCOMPARE(doc.lines.value(0), QStringLiteral("IES Prueba"));
    if (itinerary == 7) {
        QCOMPARE(doc.lines.value(4), informationList(36).value(0));
        QCOMPARE(doc.lines.last(), informationList(19).last());
    } else {
        QCOMPARE(doc.lines.value(2), it(66));
        QCOMPARE(doc.lines.value(5), title);
        QVERIFY(doc.lines.indexOf(it(56)) < doc.lines.indexOf(it(57)));
        QVERIFY(doc.lines.indexOf(it(57)) < doc.lines.indexOf(informationList(firstInformation).value(0)));
        QVERIFY(doc.lines.contains(it(171)));
        // The degrees and titles end between two separators.
        QCOMPARE(doc.lines.last(), QString());
        QCOMPARE(doc.lines.at(doc.lines.size() - 2), QStringLiteral("     ------------------"));
    }
    fake_.printToPdf = out_.filePath(QStringLiteral("itinerary%1.pdf").arg(itinerary));
    QTest::mouseClick(form_->diagramButton[size_t(entry)], Qt::LeftButton);
    QCOMPARE(fake_.printDialogs, 1);
    const QString text = pdfText(fake_.printToPdf);
    QVERIFY2(!text.isEmpty(), "no PDF");
    QVERIFY(text.contains(title.trimmed()));
    // Course by course: the subjects of 1st year come before those of 2nd.
    const QStringList information = informationList(firstInformation);
    QVERIFY(text.contains(information.value(1).trimmed()));
    if (itinerary != 7) {
        QVERIFY(text.indexOf(it(56)) >= 0);
        QVERIFY(text.indexOf(it(56)) < text.indexOf(it(57)));
        QVERIFY(text.indexOf(it(57)) < text.indexOf(it(171)));
    }
    QVERIFY(!form_->List_Sel->isVisible());
    // No list is open after a print: the next click opens one.
    form_->entryClick(3);
    QVERIFY(form_->List_Sel->isVisible());
}

void TestItinerarios::cancelledPrintChangesNothing()
{
    complete();
    fake_.printConfirm = false;
    form_->entryClick(5);
    QCOMPARE(fake_.printDialogs, 1);
    QVERIFY(!form_->List_Sel->isVisible());
    QCOMPARE(printBuffer().lines.count, 0);
}

// ---- the builders on small fixtures ---------------------------------------------------

namespace {

template <typename Table>
void setLines(Table &t, const QStringList &lines)
{
    for (int i = 0; i < lines.size(); ++i)
        t[i + 1].set(lines[i].toUtf8());
    t.count = int(lines.size());
}

} // namespace

void TestItinerarios::informationListWithTwentyLines()
{
    GuidanceData &g = guidanceData();
    setLines(g.informa, {QStringLiteral("20Común a todo el Bachillerato"), QStringLiteral("23 ARTES"),
                         QStringLiteral("22Otra"), QStringLiteral(" 5Un dígito"), QStringLiteral("30Ajeno a 20"),
                         QStringLiteral("23Segunda")});
    QCOMPARE(informationList(23), QStringList({QStringLiteral("Común a todo el Bachillerato"), QStringLiteral(" ARTES"),
                                                QStringLiteral("Segunda")}));
    QCOMPARE(informationList(5), QStringList{QStringLiteral("Un dígito")});
    QCOMPARE(informationList(30), QStringList{QStringLiteral("Ajeno a 20")});
    QVERIFY(informationList(41).isEmpty());
    // An empty list is a short one.
    complete();
    form_->entryClick(3); // code 41
    QCOMPARE(form_->List_Sel->count(), 0);
    QCOMPARE(form_->List_Sel->geometry(), QRect(360, 135, 300, 300));
    QVERIFY(loadInformationLines());
}

void TestItinerarios::degreeAndTitleListOfTrack()
{
    UniversityData &u = universityData();
    VocationalData &v = vocationalData();
    setLines(u.carreran, {QStringLiteral("Grado en Derecho"), QStringLiteral("Grado en Física"),
                          QStringLiteral("Grado en Economía"), QStringLiteral("Grado en Bellas Artes")});
    const int branch[] = {3, 2, 3, 1};
    for (int d = 1; d <= 4; ++d)
        u.title[size_t(d)][1] = branch[d - 1];
    setLines(v.fps, {QStringLiteral("  3    Administración y Finanzas"), QStringLiteral("12     Automoción"),
                     QStringLiteral("      7Ilustración"), QStringLiteral(" 23    Comercio Internacional")});
    const QStringList screen = degreeAndTitleList(QStringLiteral("Ciencias Sociales"), 3, false);
    QCOMPARE(screen, QStringList({it(58), QStringLiteral("-Ciencias Sociales"), it(168), it(169), QString(), it(170),
                                  QString(), QStringLiteral("Grado en Derecho"), QStringLiteral("Grado en Economía"),
                                  QString(), QStringLiteral("       ------------"), QString(), it(171), QString(),
                                  QStringLiteral("Administración y Finanzas"), QStringLiteral("Comercio Internacional")}));
    // Track 0: the degrees of branch 1 and the titles of the arts column.
    const QStringList arts = degreeAndTitleList(QStringLiteral("x"), 0, true);
    QCOMPARE(arts.value(1), QStringLiteral("    "));
    QCOMPARE(arts.value(7), QStringLiteral("Grado en Bellas Artes"));
    QCOMPARE(arts.last(), QStringLiteral("Ilustración"));
    QVERIFY(loadDegreesLanguageFiles());
    QVERIFY(loadTitleRecords());
    QVERIFY(loadFps());
}

void TestItinerarios::subjectListOfThreeAndSevenDigits()
{
    GuidanceData &g = guidanceData();
    setLines(g.materias, {QStringLiteral("11Filosofía"), QStringLiteral("40Religión"), QStringLiteral("12Dibujo"),
                          QStringLiteral("43Imagen"), QStringLiteral("50 COMUNES"), QStringLiteral("51Lengua"),
                          QStringLiteral("52Matemáticas"), QStringLiteral("48Otra")});
    QCOMPARE(subjectList(QStringLiteral("H"), QStringLiteral("1124038")),
             QStringList({QStringLiteral("H"), QString(32, QLatin1Char(' ')), QStringLiteral("Filosofía"),
                          QStringLiteral("Dibujo"), QStringLiteral("Religión"), QStringLiteral("Imagen"),
                          QStringLiteral("Otra")}));
    // Three digits: no header, category 5, groups 0 and 1.
    QCOMPARE(subjectList(QStringLiteral("H"), QStringLiteral("501")),
             QStringList({QStringLiteral(" COMUNES"), QStringLiteral("Lengua")}));
    QVERIFY(subjectList(QStringLiteral("H"), QStringLiteral("12")).isEmpty());
    QVERIFY(loadItinerarySubjects());
}

// A stage with more lines than the document holds: the document stops at
// 1100 lines and the print at what the buffer holds.
void TestItinerarios::printStopsAtCapacity()
{
    GuidanceData &g = guidanceData();
    QStringList many;
    for (int i = 0; i < 1100; ++i)
        many << QStringLiteral("36Línea %1").arg(i);
    setLines(g.informa, many);
    const ItineraryDocument doc = itineraryDocument(7);
    QCOMPARE(int(doc.lines.size()), listCapacity);
    QCOMPARE(doc.lines.last(), QStringLiteral("Línea 1095"));
    QCOMPARE(int(informationList(36).size()), listCapacity);
    complete();
    fake_.printConfirm = false;
    form_->entryClick(17);
    QCOMPARE(fake_.printDialogs, 1);
    QVERIFY(loadInformationLines());
}

QTEST_MAIN(TestItinerarios)
#include "tst_itinerarios.moc"
