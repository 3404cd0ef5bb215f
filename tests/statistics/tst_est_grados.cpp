// University statistics: the rows of the three charts and their order, the
// bar ends, the drawing, the buttons each chart shows, the documents and
// their web copies, the way back, and the door from the degrees screen.

#include "fakeplatform.h"
#include "fixture.h"

#include "est_grados.h"
#include "grados.h"
#include "navigation.h"
#include "startup.h"
#include "texts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QFile>
#include <QTest>

#include <memory>

using namespace sendera;
using namespace sendera::test;

namespace {

// Line n holds "Tn", so an expected string such as "T408" states which text number the window
// asked for. A wrong number then shows up as a different string, whatever the real wording is. The
// lines must run from 1 without a gap, since a missing one would shift the numbers after it.
QStringList everyText()
{
    QStringList lines;
    for (int n = 1; n <= lastInterfaceText; ++n)
        lines << QStringLiteral("T%1").arg(n);
    return lines;
}

// Paints a chart off screen at a fixed 741 by 498, so that pixels can be read without showing a
// window. The image is not filled beforehand and a new QImage holds undefined pixels: the
// background colours checked in drawing() therefore have to come from drawDegreeChart itself.
QImage render(DegreeChart chart)
{
    QImage image(741, 498, QImage::Format_RGB32);
    QPainter p(&image);
    drawDegreeChart(p, image.size(), chart);
    return image;
}

} // namespace

class UniversityStatistics : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> fx;
    std::unique_ptr<FakePlatform> fake;

    // The text files have to be on disk before startupLoading reads the program folder, and the
    // fake platform exists before loading starts. This runs from init(), so a failed QVERIFY here
    // makes QTest skip the test function that would have followed.
    void loadTexts()
    {
        fx = std::make_unique<Fixture>();
        fx->writeStartupFiles(everyText());
        fake = std::make_unique<FakePlatform>();
        QVERIFY(startupLoading(fx->programFolder()));
    }

private slots:
    // The tests hide and close their windows. By default Qt asks the application to quit once the
    // last visible window closes, which could cut short a later wait on the event loop.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() { loadTexts(); }
    // navigation() is global and keeps raw pointers to windows that were locals of the finished
    // test, so it is replaced by an empty one before the next test can follow them. The fake
    // platform and the fixture are then rebuilt by init().
    void cleanup()
    {
        navigation() = Navigation();
        fake.reset();
        fx.reset();
    }

    // The five branches come largest first, with their icons; then the
    // chart's own rows.
    void chartRows_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("icons");
        QTest::addColumn<QString>("firstLabel");
        // Icons belong to the branch, not to its position: T517 has icon 1 and T519 icon 2 in all
        // three charts, though their places differ. The icon list covers rows 1 to 5 only, because
        // row 0 is the heading.
        QTest::newRow("enrolment") << int(DegreeChart::Enrolment)
                                   << QStringList{"T375...", "T517", "T518", "T519", "T515", "T516", "T421", "T402", "T403"}
                                   << QList<int>{1, 4, 2, 0, 5} << QStringLiteral("46,6%");
        QTest::newRow("performance") << int(DegreeChart::Performance)
                                     << QStringList{"T375...", "T519", "T517", "T515", "T516", "T518", "T426", "T421",
                                                    "T402", "T403"}
                                     << QList<int>{2, 1, 0, 5, 4} << QStringLiteral("83.10%");
        // The empty eighth name is a real row that keeps a blank line between the two halves of
        // the chart. Dropping it would move the rows after it up by one, and the other tests
        // address those by fixed numbers.
        QTest::newRow("employment") << int(DegreeChart::Employment)
                                    << QStringList{"T375 - 2014", "T519", "T518", "T517", "T516", "T515", "T431 2014", "",
                                                   "T435 T488", "T489", "T432", "T433", "T434"}
                                    << QList<int>{2, 4, 1, 5, 0} << QStringLiteral("71,40%");
    }
    void chartRows()
    {
        QFETCH(int, chart);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, icons);
        QFETCH(QString, firstLabel);
        const QList<DegreeRow> rows = degreeChartRows(DegreeChart(chart));
        QStringList got;
        for (const DegreeRow &r : rows)
            got << r.name;
        // Comparing the names first also settles the number of rows. QCOMPARE leaves the function
        // when it fails, so the indexing below, up to row 5, runs only on a list of the expected
        // length.
        QCOMPARE(got, names);
        for (int k = 0; k < 5; ++k)
            QCOMPARE(rows[k + 1].icon, icons[k]);
        QCOMPARE(rows[1].label, firstLabel);
        QCOMPARE(rows[0].kind, DegreeRow::Heading);
    }

    // A label is not computed from its value: the row drawn with 85.9 reads 87,60%, and its
    // partner with 14.1 reads 12,40%. Each pair adds up to 100 on its own. Deriving one from the
    // other would change either the bars or the printed figures.
    void enrolmentKeepsItsPublishedPair()
    {
        const QList<DegreeRow> rows = degreeChartRows(DegreeChart::Enrolment);
        QCOMPARE(rows[7].value, 85.9);
        QCOMPARE(rows[7].label, QStringLiteral("87,60%"));
        QCOMPARE(rows[8].value, 14.1);
        QCOMPARE(rows[8].label, QStringLiteral("12,40%"));
        const QList<DegreeRow> employment = degreeChartRows(DegreeChart::Employment);
        QCOMPARE(employment[12].parts, (std::array<int, 3>{14, 6, 5}));
        QVERIFY(employment[9].columnHeader.startsWith(QStringLiteral("España   ")));
        QVERIFY(employment[9].columnHeader.endsWith(QStringLiteral("OCDE")));
    }

    void barEnds_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("end");
        // The value is rounded to a whole percent before it is doubled into pixels: 46.6 becomes
        // 47 and then 94, while doubling first would give 93. In the same way 63.5 becomes 64 and
        // then 128, not 127.
        QTest::newRow("enrolment is 20 longer") << int(DegreeChart::Enrolment) << 46.6 << 340 + 94 + 20;
        QTest::newRow("performance") << int(DegreeChart::Performance) << 46.6 << 340 + 94;
        QTest::newRow("rounded to nearest") << int(DegreeChart::Employment) << 63.5 << 340 + 128;
    }
    void barEnds()
    {
        QFETCH(int, chart);
        QFETCH(double, value);
        QFETCH(int, end);
        QCOMPARE(degreeBarEnd(DegreeChart(chart), value), end);
    }

    // The first branch row: bar from 350 to its end, the yellow box 15
    // further on; the employment chart's three-part rows in their greens.
    void drawing()
    {
        const QImage enrolment = render(DegreeChart::Enrolment);
        // degreeRowY counts rows from 1 while the row list counts from 0. Row 2 here is rows[1],
        // the first branch, and row 7 further down is rows[6], the T421 heading.
        const int y = degreeRowY(2);
        // This comes to 340 + 94 + 20 = 454. The probes then fall just inside the bar at 351 and
        // 452, in the gap at 459, and inside the yellow box at 470 and 527.
        const int end = degreeBarEnd(DegreeChart::Enrolment, 46.6);
        QCOMPARE(enrolment.pixelColor(351, y + 10), colours::darkGreen);
        QCOMPARE(enrolment.pixelColor(end - 2, y + 10), colours::darkGreen);
        QCOMPARE(enrolment.pixelColor(end + 5, y + 10), colours::helpPanel);
        QCOMPARE(enrolment.pixelColor(end + 16, y + 18), QColor(255, 255, 0));
        QCOMPARE(enrolment.pixelColor(end + 73, y + 18), QColor(255, 255, 0));
        // The heading row has no bar.
        QCOMPARE(enrolment.pixelColor(351, degreeRowY(7) + 10), colours::helpPanel);

        const QImage employment = render(DegreeChart::Employment);
        // Row 11 is rows[10], named T432. Its parts are drawn at 6 pixels a percent, and the
        // offsets below put their ends at 31, 48 and 62 percent, so at x 536, 638 and 722. Each
        // probe lies one pixel past such an end: the first two find the next green, the last finds
        // none.
        const int y11 = degreeRowY(11);
        QCOMPARE(employment.pixelColor(351, y11 + 18), QColor(0, 96, 0));
        QCOMPARE(employment.pixelColor(350 + 6 * 31 + 1, y11 + 18), QColor(0, 160, 0));
        QCOMPARE(employment.pixelColor(350 + 6 * 48 + 1, y11 + 18), QColor(0, 255, 0));
        QVERIFY(employment.pixelColor(350 + 6 * 62 + 1, y11 + 18) != QColor(0, 255, 0));
        // Row 8 stays empty.
        for (int x = 0; x < 741; x += 3)
            QCOMPARE(employment.pixelColor(x, degreeRowY(8) + 10), colours::helpPanel);
    }

    void buttonsOfEachChart()
    {
        TFormEstGra w;
        w.FormShow();
        // The order of this list gives the flags below their meaning: the PDF label, three buttons
        // for enrolment, two for performance and one for employment. The charts are clicked one
        // after another on the same window, so a button left over from the previous chart would be
        // caught.
        const QList<QWidget *> more{w.LabelPDF, w.ButtonMas1, w.ButtonMas2, w.ButtonMas3,
                                    w.ButtonMas21, w.ButtonMas22, w.ButtonMas31};
        // isVisibleTo answers whether a widget would show if the window did. The window itself is
        // never shown here, so isVisible() would be false for all of them.
        auto shown = [&] {
            QList<bool> s;
            for (QWidget *x : more)
                s << x->isVisibleTo(&w);
            return s;
        };
        QCOMPARE(shown(), (QList<bool>{false, false, false, false, false, false, false}));
        QCOMPARE(w.LabelEst1->text(), QStringLiteral("T408"));
        w.ButtonMatricula->click();
        QCOMPARE(shown(), (QList<bool>{true, true, true, true, false, false, false}));
        QCOMPARE(w.LabelEst1->text(), QStringLiteral("T418   2014-15"));
        // The panel repeats figures from the chart rows: T517 is the largest branch, and 87,60% is
        // the label of row 7, not its value of 85.9. A change to either row has to be made in the
        // panel text as well.
        QCOMPARE(w.LabelEst2->text(), QStringLiteral("T419 T517\nT420 87,60%"));
        w.ButtonDific->click();
        QCOMPARE(shown(), (QList<bool>{true, false, false, false, true, true, false}));
        QCOMPARE(w.LabelEst2->text(), QStringLiteral("T423\nT424\nT425 76.30%"));
        w.ButtonTrabajo->click();
        QCOMPARE(shown(), (QList<bool>{true, false, false, false, false, false, true}));
        QCOMPARE(w.LabelEst1->text(), QStringLiteral("T427 2010"));
        QCOMPARE(w.LabelEst2->text(), QStringLiteral("T428\nT429 43,4%\nT430 64,4%"));
    }

    // Covered and uncovered, the window draws the chart last asked for.
    void repaintDrawsTheLastChart()
    {
        TFormEstGra w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ButtonMatricula->click();
        w.ButtonDific->click();
        w.ButtonTrabajo->click();
        w.hide();
        w.show();
        // Only the chart widget is grabbed, so its coordinates match those of render(). The pixel
        // read is the dark first part of row 11, which the employment chart has and which was
        // probed the same way in drawing().
        const QImage shot = w.chart1->grab().toImage();
        QCOMPARE(w.chart(), DegreeChart::Employment);
        QCOMPARE(shot.pixelColor(351, degreeRowY(11) + 18), QColor(0, 96, 0));
    }

    void documentsAndTheirWebCopies_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("document");
        // The number is an index into the button list of the test function. The order of these
        // rows and of that list must stay in step.
        QTest::newRow("prices") << 0 << QStringLiteral("Precios_Grado_Master.pdf");
        QTest::newRow("marks") << 1 << QStringLiteral("NotaMedia.pdf");
        QTest::newRow("mobility") << 2 << QStringLiteral("Movilidad_2014.pdf");
        QTest::newRow("performance") << 3 << QStringLiteral("Tasa_Rendimiento.pdf");
        QTest::newRow("grants") << 4 << QStringLiteral("Becas.pdf");
        QTest::newRow("employment") << 5 << QStringLiteral("insercionLaboral.pdf");
    }
    void documentsAndTheirWebCopies()
    {
        QFETCH(int, button);
        QFETCH(QString, document);
        TFormEstGra w;
        w.FormShow();
        const QList<QPushButton *> buttons{w.ButtonMas1, w.ButtonMas2, w.ButtonMas3,
                                           w.ButtonMas21, w.ButtonMas22, w.ButtonMas31};
        buttons[button]->click();
        QCOMPARE(fake->openedDocuments, QStringList{QStringLiteral("pdf/est/") + document});
        QVERIFY(fake->openedUrls.isEmpty());
        // The local document does not open: the publisher's copy of the same name.
        fake->openSucceeds = false;
        // The second click takes the failing path. The first left openedUrls empty, so a size of 1
        // now means that the web copy was opened once, and only because the local document was
        // refused.
        buttons[button]->click();
        QCOMPARE(fake->openedUrls.size(), 1);
        QVERIFY(fake->openedUrls[0].toString().endsWith(QStringLiteral("/materiales/est/") + document));
    }

    void webLabelOpensTheFigures()
    {
        TFormEstGra w;
        w.show();
        // The event is sent directly, so the result does not depend on where the real pointer is.
        // sendEvent does not take ownership, which allows one event on the stack to go first to
        // the label and then to the window.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w.LabelWeb, &enter);
        QVERIFY(w.LabelWeb->font().strikeOut());
        QApplication::sendEvent(&w, &enter);
        QVERIFY(!w.LabelWeb->font().strikeOut());
        QTest::mouseClick(w.LabelWeb, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(fake->openedUrls.size(), 1);
        QVERIFY(fake->openedUrls[0].toString().endsWith(
            QLatin1String("universidades/estadisticas-informes/datos-cifras.html")));
    }

    void backAndCloseReturnToTheDegreesScreen_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("back") << false;
        QTest::newRow("window-manager close") << true;
    }
    void backAndCloseReturnToTheDegreesScreen()
    {
        QFETCH(bool, close);
        QWidget degrees;
        navigation().degrees = &degrees;
        TFormEstGra w;
        w.show();
        w.ButtonDific->click();
        if (close) {
            // Sending the event runs only the window's close handler. It is QWidget::close() that
            // would hide the window afterwards, so the hiding checked below has to be done by the
            // handler itself.
            QCloseEvent e;
            QApplication::sendEvent(&w, &e);
        } else {
            w.ButtonRetroEsta->click();
        }
        QVERIFY(!w.isVisible());
        QVERIFY(degrees.isVisible());
        QVERIFY(!w.LabelPDF->isVisibleTo(&w) && !w.ButtonMas21->isVisibleTo(&w));
        QVERIFY(fake->notices.isEmpty()); // no quit question
        w.show();
        // Leaving hides the chart's buttons but does not forget the chart: after a plain show(),
        // without FormShow, performance is still the current one.
        QCOMPARE(w.chart(), DegreeChart::Performance);
    }

    // The build writes the six documents from the window's figures.
    void sampleDocuments_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("figure");
        // The figures are those the window shows, in the same spelling: 87,60% and 12,40% are the
        // enrolment labels, and "14% / 6% / 5%" is the three-part row {14, 6, 5}. Changing a
        // figure in the chart therefore means changing it here and in the documents.
        QTest::newRow("prices") << "Precios_Grado_Master.pdf" << "Precios grado y máster" << "87,60%";
        QTest::newRow("marks") << "NotaMedia.pdf" << "Nota media de acceso" << "46,6%";
        QTest::newRow("mobility") << "Movilidad_2014.pdf" << "Movilidad de estudiantes" << "12,40%";
        QTest::newRow("performance") << "Tasa_Rendimiento.pdf" << "Tasa de rendimiento por rama de conocimiento"
                                     << "83.10%";
        QTest::newRow("grants") << "Becas.pdf" << "Becas y ayudas" << "65.60%";
        QTest::newRow("employment") << "insercionLaboral.pdf" << "Inserción laboral" << "14% / 6% / 5%";
    }
    void sampleDocuments()
    {
        QFETCH(QString, document);
        QFETCH(QString, title);
        QFETCH(QString, figure);
        if (sampleDataFolder().isEmpty())
            QSKIP("no sample data folder");
        QFile f(sampleDataFolder() + QStringLiteral("/pdf/est/") + document);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"));
        // The title is searched for as a PDF text string in UTF-16: the mark FE FF, then two bytes
        // a character with the high one first. "á", for example, becomes 00 E1. It is found only
        // if the document stores the title uncompressed.
        QByteArray utf16("\xfe\xff");
        for (const QChar c : title)
            utf16 += char(c.unicode() >> 8), utf16 += char(c.unicode() & 0xff);
        QVERIFY(bytes.contains(utf16));
        // The figures as text, when the poppler tools are at hand.
        QProcess text;
        // The dash sends the extracted text to standard output. When the tool is missing, fails or
        // needs more than ten seconds, the test ends as passed, with only the signature, the end
        // mark and the title checked.
        text.start(QStringLiteral("pdftotext"), {f.fileName(), QStringLiteral("-")});
        if (!text.waitForFinished(10000) || text.exitCode() != 0)
            return;
        const QString shown = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(shown.contains(figure), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("ilustrativas")));
    }

    // The degrees screen's information drop-down opens this window.
    void degreesDropDownOpensIt()
    {
        fx->writeDegreesFiles();
        // init() has already loaded once, but the degrees files were not there yet, so loading is
        // repeated after they are written. The statistics window is registered together with
        // FormShow before the drop-down is used, since the degrees screen reaches it through
        // navigation().
        QVERIFY(startupLoading(fx->programFolder()));
        TFormEstGra w;
        navigation().degreeStats.set(&w, &TFormEstGra::FormShow);
        TForm1 degrees;
        navigation().degrees = &degrees;
        degrees.show();
        degrees.ButEstadisticasClick();
        QVERIFY(w.isVisible());
        QVERIFY(w.componentsBuilt());
        QVERIFY(!degrees.isVisible());
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs the private slots, pairing
// each test with its _data function. The moc output is included below because the Q_OBJECT class
// is defined in this source file itself.
QTEST_MAIN(UniversityStatistics)
#include "tst_est_grados.moc"
