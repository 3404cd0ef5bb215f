// Printing from the degrees screen on the built sample folder, read back
// from the PDF files: a university's titles grouped by branch, a title's
// complete sheet, a long sheet on three columns, a text print, the
// cancelled dialog and the buffer's last line.

#include "dondeestudiar.h"
#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "imprimir.h"
#include "MapaEstrellas.h"
#include "artes.h"
#include "requisitos.h"
#include "pdftext.h"
#include "printing.h"
#include "state.h"
#include "texts.h"
#include "textops.h"
#include "univfiles.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace sendera;
using namespace sendera::test;

namespace {

// The grid as the where-to-study view fills it for university u.
void fillGrid(QTableWidget &grid, int university)
{
    const GridPage page = universityTitles(university);
    grid.setColumnCount(2);
    // The table is sized before the loop because setItem needs the cell's row and column to exist.
    // The table then owns the items, so nothing here deletes them.
    grid.setRowCount(int(page.lines.size()));
    for (int r = 0; r < page.lines.size(); ++r) {
        const QStringList columns = gridColumns(page.lines[r]);
        grid.setItem(r, 0, new QTableWidgetItem(columns[0]));
        grid.setItem(r, 1, new QTableWidgetItem(columns[1]));
    }
}

// Takes the cell's text as stored: three leading spaces are one of the two signs of a heading, and
// simplified() would remove them.
bool isBranchHeading(const QString &line) { return line.startsWith(QLatin1Char('-')) || line.startsWith(QStringLiteral("   ")); }

// Returns the first piece of PDF text that contains the wanted one, or null. The pointer goes into
// the caller's list, so that list must outlive it. An empty text is contained in everything and
// would match the first piece, which is why callers skip blank keys.
const PdfText *find(const QList<PdfText> &pdf, const QString &text)
{
    for (const PdfText &t : pdf)
        if (t.text.contains(text))
            return &t;
    return nullptr;
}

} // namespace

// The slots share one data store, one print buffer and one printer. initTestCase loads the data
// once, init resets the dialog answer and the buffer before each test, and a test that prints
// calls nextPdf first, then the print function, then readBack on the same path.
class TestDegreesPrinting : public QObject {
    Q_OBJECT

    FakePlatform platform;
    // Removes its folder and the PDFs in it when the test object is destroyed.
    QTemporaryDir out;
    // Stays empty until initTestCase has got past its skip, so cleanupTestCase can tell whether
    // there is a folder to go back to.
    QString previousDir;
    int serial = 0;

    // Must run before the print it is meant for, since it sets where the fake platform sends the
    // output. The serial gives each print its own name, degrees1.pdf, then degrees2.pdf, so a test
    // never reads the result of an earlier one.
    QString nextPdf()
    {
        platform.printToPdf = out.filePath(QStringLiteral("degrees%1.pdf").arg(++serial));
        return platform.printToPdf;
    }

    // A read error is only logged as a warning here; it is up to the calling test to check what
    // came back.
    QList<PdfText> readBack(const QString &path)
    {
        QString error;
        const QList<PdfText> pdf = readPdfText(path, &error);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return pdf;
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips all the tests of the class, so without the sample folder
        // nothing is reported as failed.
        if (sampleDataFolder().isEmpty())
            QSKIP("SENDERA_DATA is not set");
        QVERIFY(out.isValid());
        previousDir = QDir::currentPath();
        // The working folder changes for the whole process, and the language folder set next is a
        // relative path.
        QVERIFY(QDir::setCurrent(sampleDataFolder()));
        dataStore().languageFolder = QStringLiteral("cas/");
        dataStore().startupFailed = false;
        dataStore().centreName = QStringLiteral("IES Prueba de Impresión");
        QVERIFY(loadInterfaceTexts());
        distributeInterfaceTexts();
        QVERIFY(loadDegreesLanguageFiles());
        prepareDegreesLanguageTables();
        QVERIFY(loadDegreesCommonFiles());
        // Loading must also have been silent: a message shown to the user fails the setup even
        // when every loader returned true.
        QVERIFY2(platform.messages.isEmpty(), qPrintable(platform.messages.join('\n')));
    }

    void cleanupTestCase()
    {
        if (!previousDir.isEmpty())
            QDir::setCurrent(previousDir);
    }

    void init()
    {
        platform.printConfirm = true;
        printBuffer().clear();
    }

    void universityGridGroupedByBranch()
    {
        // The university with the most titles lists them by branch.
        int best = 0, most = 0;
        // Universities are numbered from 1. The strict comparison keeps the first one on a tie,
        // and best stays 0 if none has titles, which the check on most then stops.
        for (int u = 1; u <= universityData().universityCount; ++u) {
            const int n = int(universityTitles(u).lines.size());
            if (n > most) {
                most = n;
                best = u;
            }
        }
        QVERIFY(most > 15);
        QTableWidget grid;
        fillGrid(grid, best);
        const QString name = QString::fromUtf8(rightTrim(universityData().universityName.bytes(best)));
        const QString pdfPath = nextPdf();
        QVERIFY(printUniversityGrid(nullptr, name, grid));
        // The printer keeps the layout of the last print, so the orientation is checked after
        // printing.
        QCOMPARE(listPrinter().pageLayout().orientation(), QPageLayout::Portrait);
        const QList<PdfText> pdf = readBack(pdfPath);
        QVERIFY(!pdf.isEmpty());
        QVERIFY(find(pdf, dataStore().centreName));
        QVERIFY(find(pdf, it(289) + QStringLiteral(": ") + name));
        int headings = 0;
        for (int r = 0; r < grid.rowCount(); ++r) {
            const QString cell = grid.item(r, 0)->text();
            const QString trimmed = cell.simplified();
            if (trimmed.isEmpty())
                continue;
            // Only the first 30 characters are looked for, so a long cell still matches if its end
            // is cut or wrapped on paper.
            const PdfText *t = find(pdf, trimmed.left(30));
            QVERIFY2(t, qPrintable(trimmed));
            if (isBranchHeading(cell)) {
                QVERIFY2(t->bold, qPrintable(trimmed));
                ++headings;
            }
        }
        QVERIFY(headings > 0);
        // The marks print beside their titles.
        QVERIFY(find(pdf, grid.item(1, 1)->text().trimmed()));
    }

    void titleSheet()
    {
        // The title offered at the most universities.
        int best = 0, most = 0;
        for (int t = 1; t <= universityData().carreran.count; ++t) {
            CommunityRows rows;
            const int n = int(titleUniversities(t, rows).size());
            if (n > most) {
                most = n;
                best = t;
            }
        }
        // The first two lines of the list are not counted as universities, and the loop further
        // down skips them too. A list of 18 lines passes, with 16 left after those two.
        QVERIFY(most > 15 + 2);
        // This fill only measures the sheet; printTitleSheet below is given the title's number,
        // not this count.
        const int n = fillTitleSheet(printBuffer(), best);
        QVERIFY(n > 74); // goes to three columns
        const QString pdfPath = nextPdf();
        QVERIFY(printTitleSheet(nullptr, best));
        QCOMPARE(listPrinter().pageLayout().orientation(), QPageLayout::Landscape);
        const QList<PdfText> pdf = readBack(pdfPath);
        QVERIFY(!pdf.isEmpty());
        const QString name = universityData().carreran.text(best).trimmed();
        QVERIFY(find(pdf, dataStore().centreName));
        // A name of up to 49 characters is printed after its label; one of 50 or more stands
        // alone.
        QVERIFY(find(pdf, name.size() > 49 ? name : it(522) + QStringLiteral(": ") + name));
        // The header goes on every page.
        int headerPages = 0;
        // Each match adds 1, so equality with the page count also fails if the header is printed
        // twice on a page.
        for (const PdfText &t : pdf)
            headerPages += t.text.contains(dataStore().centreName);
        QCOMPARE(headerPages, pdfPages(pdf));
        // The universities with their marks, the requirements and the profile.
        CommunityRows rows;
        const QStringList universities = titleUniversities(best, rows);
        for (const QString &line : universities.mid(2)) {
            const QString key = line.simplified().left(25);
            if (!key.isEmpty())
                QVERIFY2(find(pdf, key), qPrintable(key));
        }
        const PdfText *profile = find(pdf, it(278));
        QVERIFY(profile);
        QVERIFY(profile->bold);
        const QStringList requirements = requirementsPage(universityData(), best);
        QVERIFY(!requirements.isEmpty());
        const PdfText *req = find(pdf, requirements.first().simplified().left(25));
        QVERIFY(req);
        QVERIFY(req->bold);
    }

    void artText_data()
    {
        // The kind travels as an int and is cast back in artText; the caption is the number of the
        // interface text used as the print's title.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("caption");
        QTest::newRow("plastic arts") << int(ArtKind::PlasticArts) << 529;
        QTest::newRow("music") << int(ArtKind::Music) << 530;
        QTest::newRow("dance") << int(ArtKind::Dance) << 531;
        QTest::newRow("drama") << int(ArtKind::Drama) << 532;
    }

    void artText()
    {
        QFETCH(int, kind);
        QFETCH(int, caption);
        const ArtKind k = ArtKind(kind);
        // Loading comes first because artTableLines is not told which kind is wanted.
        QVERIFY(loadArtFile(k));
        const QStringList file = artTableLines();
        const QStringList text = artPrintLines(k, file);
        QVERIFY(!text.isEmpty());
        // No marker line is printed; the general part comes first.
        for (const QString &line : text)
            QVERIFY2(line != QStringLiteral("f1") && line != QStringLiteral("f2"), qPrintable(line));
        QCOMPARE(text.first().trimmed(), file.first().trimmed());

        const QString pdfPath = nextPdf();
        QVERIFY(printArt(nullptr, it(caption), text));
        const QList<PdfText> pdf = readBack(pdfPath);
        QVERIFY(!pdf.isEmpty());
        QVERIFY(find(pdf, it(caption)));
        QVERIFY(find(pdf, dataStore().centreName));
        if (text.size() > 73)
            QCOMPARE(listPrinter().pageLayout().orientation(), QPageLayout::Landscape);
        // Every heading ("- " and a community, or a section) prints bold.
        int headings = 0;
        for (const QString &line : text) {
            const QString key = line.simplified().left(20);
            // Keys under three characters are passed over: a lone "-" would match almost any text
            // with a dash and prove nothing about this line.
            if (!line.startsWith(QLatin1Char('-')) || key.size() < 3)
                continue;
            const PdfText *t = find(pdf, key);
            QVERIFY2(t, qPrintable(key));
            QVERIFY2(t->bold, qPrintable(key));
            ++headings;
        }
        QVERIFY(headings > 0);
        // The last line of the text is printed too.
        for (int i = int(text.size()) - 1; i >= 0; --i) {
            // Going backwards, blank and very short lines are passed over until one is long enough
            // to search for; only that one is checked.
            const QString key = text[i].simplified().left(20);
            if (key.size() >= 3) {
                QVERIFY2(find(pdf, key), qPrintable(key));
                break;
            }
        }
    }

    void musicPlacesLoseTheirCode()
    {
        const QStringList file = {QStringLiteral("Música   "), QStringLiteral("f1"), QStringLiteral("Grado"),
                                  QStringLiteral("f2"), QStringLiteral("01Conservatorio   http://c.es  ")};
        // Five lines go in and three come out: both markers are dropped, trailing spaces are cut,
        // and the place loses its leading "01".
        QCOMPARE(artPrintLines(ArtKind::Music, file),
                 QStringList({QStringLiteral("Música"), QStringLiteral("Grado"),
                              QStringLiteral("Conservatorio   http://c.es")}));
        // The same file read as dance keeps the "01", so the code is removed by kind and not from
        // every line that starts with digits.
        QCOMPARE(artPrintLines(ArtKind::Dance, file).last(), QStringLiteral("01Conservatorio   http://c.es"));
    }

    void noTitleNoSheet()
    {
        // The counter starts from zero so that the last check shows that no dialog was opened for
        // a title outside the range, either 0 or one past the last.
        platform.printDialogs = 0;
        QCOMPARE(fillTitleSheet(printBuffer(), 0), 0);
        QVERIFY(!printTitleSheet(nullptr, 0));
        QVERIFY(!printTitleSheet(nullptr, universityData().carreran.count + 1));
        QCOMPARE(platform.printDialogs, 0);
    }

    void textPrintHeadings()
    {
        const QString pdfPath = nextPdf();
        QVERIFY(printText(nullptr, QStringLiteral("Título de la lista"),
                          {QStringLiteral("-Apartado primero"), QStringLiteral("Línea de texto"),
                           QStringLiteral("-Apartado segundo")},
                          true));
        const QList<PdfText> pdf = readBack(pdfPath);
        QVERIFY(find(pdf, QStringLiteral("Título de la lista")));
        QVERIFY(find(pdf, QStringLiteral("-Apartado primero"))->bold);
        QVERIFY(!find(pdf, QStringLiteral("Línea de texto"))->bold);
        QVERIFY(find(pdf, QStringLiteral("-Apartado segundo"))->bold);
    }

    void cancelledDialogPrintsNothing()
    {
        // init sets this back to true before the next test.
        platform.printConfirm = false;
        const QString pdfPath = nextPdf();
        QTableWidget grid;
        fillGrid(grid, 1);
        QVERIFY(!printUniversityGrid(nullptr, QStringLiteral("U"), grid));
        QVERIFY(!printTitleSheet(nullptr, 1));
        QVERIFY(!printText(nullptr, QStringLiteral("T"), {QStringLiteral("x")}, false));
        // The path is new to this test, so a file there could only come from one of the three
        // cancelled prints.
        QVERIFY(!QFileInfo::exists(pdfPath));
        QCOMPARE(printBuffer().headingCount, 0);
    }

    void bufferStopsAtItsLastLine()
    {
        QStringList lines;
        for (int i = 1; i <= printLastLine + 200; ++i)
            lines << (i % 7 == 0 ? QStringLiteral("-Grupo %1") : QStringLiteral("Línea %1")).arg(i);
        PrintBuffer &b = printBuffer();
        QCOMPARE(fillTextPrint(b, QStringLiteral("Larga"), lines), printLastLine);
        // The buffer counts lines from 1 and the list from 0, so its last line must hold the
        // list's entry one index lower; the title takes none of the numbered lines.
        QCOMPARE(b.lines.text(printLastLine), lines[printLastLine - 1]);
        QList<QStringList> rows;
        // The same lines again as two-column rows, each with a mark, to reach the limit through
        // the grid's own fill.
        for (const QString &l : lines)
            rows.append({l, QStringLiteral(" 5,0")});
        QCOMPARE(fillUniversityGridPrint(b, QStringLiteral("U"), rows), printLastLine);
        QVERIFY(b.headingCount <= printLastLine + 1);
    }
};

// The grids are widgets and need the application object that this macro creates. The moc file is
// included below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestDegreesPrinting)
#include "tst_imprimir.moc"
