// The centre listings of the vocational screens: the place tables after the
// start-up rewrite, the centres of a community that teach a title, the
// places path from the map to a municipality and back, the all-training
// view, the community choice of a print that would be too long, and the
// printouts read back from PDF.

#include "centrelistings.h"
#include "comarcas.h"
#include "fakeplatform.h"
#include "navigation.h"
#include "places.h"
#include "printing.h"
#include "regionmap.h"
#include "startup.h"
#include "texts.h"
#include "vocfiles.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace sendera;

namespace {

// ---- Fixture ------------------------------------------------------------------------

void fill(Table60 &t, const QStringList &lines, int width)
{
    // Latin-1 gives one byte to a character, accented letters included, so the byte columns of a
    // table line match the character columns of the fixture text. In UTF-8 "Almería" would take
    // eight bytes instead of seven and push its centre, code and telephone one column to the
    // right.
    fillPadded(lines.join(QLatin1Char('\n')).toLatin1(), t, width);
}

// A place line: letter, municipality (columns 2-18), centre (19-44), the
// code character of column 45, telephone (46-54).
QString place(char letter, const QString &municipality, const QString &centre, char code, int telephone)
{
    // The third argument of leftJustified cuts names that are too long, so a long centre name
    // cannot push the code or the telephone out of place. The widths add up to 1 + 17 + 26 = 44,
    // which puts the code at column 45 and a nine-digit telephone at columns 46 to 54.
    return QLatin1Char(letter) + municipality.leftJustified(17, QLatin1Char(' '), true)
           + centre.leftJustified(26, QLatin1Char(' '), true) + QLatin1Char(code) + QString::number(telephone);
}

void writeCommunities()
{
    // The two digits that open each community line, in community order: community 3 becomes
    // "15Asturias". There must be one number for each of the nineteen communities, as the loop
    // below reads bases[r - 1] up to r = 19.
    static const int bases[] = {1, 11, 15, 16, 17, 19, 20, 25, 34, 40, 42, 46, 47, 49, 50, 55, 59, 63, 64};
    // Only the communities whose names the tests compare have real ones; the others become
    // "Comunidad 2" and so on. The keys are the numbers that the tests pass to select().
    static const QMap<int, QString> names{{1, QStringLiteral("Andalucía")}, {3, QStringLiteral("Asturias")},
                                          {9, QStringLiteral("Cataluña")},  {12, QStringLiteral("La Rioja")},
                                          {13, QStringLiteral("Madrid")}};
    QStringList lines;
    for (int r = 1; r <= 19; ++r)
        lines << QStringLiteral("%1%2").arg(bases[r - 1], 2, 10, QLatin1Char('0'))
                     .arg(names.value(r, QStringLiteral("Comunidad %1").arg(r)));
    // Provinces follow the nineteen communities and begin with the number of the community they
    // belong to, not with one of the bases above. Asturias and La Rioja have no province line,
    // which is why the places path goes straight from Asturias on the map to its municipalities.
    lines << QStringLiteral("01Almería") << QStringLiteral("01Cádiz") << QStringLiteral("09Barcelona")
          << QStringLiteral("09Barcelona ciutat") << QStringLiteral("09Girona") << QStringLiteral("13Madrid")
          << QStringLiteral("13Madrid capital");
    fill(placeData().comunida, lines, 55);
}

// Andalucía (set 3): Adra teaches only a higher title; Almería two centres;
// El Ejido one centre with an unknown title and one with none at all; Cádiz.
void writePlaces()
{
    PlaceData &p = placeData();
    fill(p.lu[3],
         {place('7', QStringLiteral("Adra"), QStringLiteral("IES Abdera"), ' ', 950000001),
          place('7', QStringLiteral("Almería"), QStringLiteral("IES Alborán"), ' ', 950000002),
          place('7', QStringLiteral("Almería"), QStringLiteral("IES Celia Viñas"), ' ', 950000003),
          place('7', QStringLiteral("El Ejido"), QStringLiteral("IES Santa María"), ' ', 950000004),
          place('7', QStringLiteral("El Ejido"), QStringLiteral("IES Murgi"), ' ', 950000005),
          place('8', QStringLiteral("Cádiz"), QStringLiteral("IES Columela"), ' ', 956000006)},
         60);
    p.datluggs.setTitles(3, 1, {1});
    p.datluggm.setTitles(3, 2, {2, 5});
    p.datlugbas.setTitles(3, 2, {1});
    p.datluggm.setTitles(3, 3, {2});
    // On the intermediate screen this centre takes one named row for title 2 and two empty rows
    // for 99 and 1. The row numbers in the places and double-click tests depend on those empty
    // rows.
    p.datluggm.setTitles(3, 4, {2, 99, 1}); // no title 99; line 1 heads a family
    // Cádiz teaches title 3 but not 2. It therefore shows in the list of provinces, while a
    // listing of title 2 must leave out its heading.
    p.datluggm.setTitles(3, 6, {3});

    // Asturias (set 1, its own only province).
    fill(p.lu[1],
         {place('1', QStringLiteral("Gijón"), QStringLiteral("IES Jovellanos"), ' ', 985000001),
          place('1', QStringLiteral("Oviedo"), QStringLiteral("IES Alfonso II"), ' ', 985000002)},
         60);
    p.datluggm.setTitles(1, 1, {2});
    p.datluggm.setTitles(1, 2, {3});

    // Valencian lines, then Catalonia: Barcelona comarques ("5"), the city
    // ("A"), Girona ("6"); column 45 carries the comarca.
    fill(p.lu[4],
         {place('1', QStringLiteral("Alicante"), QStringLiteral("IES Jorge Juan"), ' ', 965000001),
          place('2', QStringLiteral("Castellón"), QStringLiteral("IES Ribalta"), ' ', 964000002),
          place('5', QStringLiteral("Badalona"), QStringLiteral("IES Badalona"), 'D', 933000003),
          place('5', QStringLiteral("L'Hospitalet"), QStringLiteral("IES Bellvitge"), 'H', 933000004),
          place('A', QStringLiteral("Barcelona"), QStringLiteral("IES Ciutat Vella"), '1', 933000005),
          place('A', QStringLiteral("Barcelona"), QStringLiteral("IES Eixample"), '2', 933000006),
          place('6', QStringLiteral("Girona"), QStringLiteral("IES Montilivi"), 'G', 972000007),
          place('5', QStringLiteral("Sabadell"), QStringLiteral("IES Vallès"), 'W', 937000008)},
         60);
    p.datluggm.setTitles(4, 1, {2});
    p.datluggm.setTitles(4, 3, {2});
    p.datluggm.setTitles(4, 4, {3});
    p.datluggm.setTitles(4, 5, {2});
    p.datluggm.setTitles(4, 6, {5});
    p.datluggm.setTitles(4, 7, {2});
    p.datluggm.setTitles(4, 8, {6});

    // Balears, the Madrid region ("8", the capital "H"), Cuenca, La Rioja;
    // column 45 carries the zone inside the Madrid block only.
    fill(p.lu[2],
         {place('E', QStringLiteral("Palma"), QStringLiteral("IES Son Pacs"), ' ', 971000001),
          place('8', QStringLiteral("Alcobendas"), QStringLiteral("IES Giner"), 'a', 916000002),
          place('8', QStringLiteral("Getafe"), QStringLiteral("IES Laguna"), 'b', 916000003),
          place('H', QStringLiteral("Madrid"), QStringLiteral("IES San Isidro"), 'c', 913000004),
          place('D', QStringLiteral("Cuenca"), QStringLiteral("IES Alfonso VIII"), 'x', 969000005),
          place('J', QStringLiteral("Logroño"), QStringLiteral("IES Sagasta"), ' ', 941000006)},
         60);
    // Palma and Cuenca stand on either side of the Madrid block and both teach title 2, which
    // makes a wrong block limit visible in Madrid's listing. Logroño has only title 3, so La Rioja
    // is the community without a centre for title 2.
    p.datluggm.setTitles(2, 1, {2});
    p.datluggm.setTitles(2, 2, {2});
    p.datluggm.setTitles(2, 3, {3});
    p.datluggm.setTitles(2, 4, {2});
    p.datluggm.setTitles(2, 5, {2});
    p.datluggm.setTitles(2, 6, {3});
}

void writeTitles()
{
    VocationalData &v = vocationalData();
    // A title's number is its line in this text, and the family headings with a leading "-" are
    // counted too: 1 is "-Agraria", 2 Jardinería, 3 Producción Agroecológica, 4 "-Sanidad", 5
    // Farmacia and 6 Emergencias. The numbers given to setTitles for the intermediate level refer
    // to these lines.
    fillTitleFile(QStringLiteral("-Agraria\nTécnico en Jardinería y Floristería\nTécnico en Producción Agroecológica\n"
                                 "-Sanidad\nTécnico en Farmacia y Parafarmacia\nTécnico en Emergencias Sanitarias")
                      .toLatin1(),
                  v.fp2);
    fillTitleFile(QStringLiteral("Técnico Superior en Desarrollo de Aplicaciones Web").toLatin1(), v.fp);
    // The leading "1" is a column of its own and is not part of the name: the listings are
    // expected to show "Agro-jardinería..." without it.
    fill(v.fpba, {QStringLiteral("1Agro-jardinería y Composiciones Florales")}, 60);
}

// Comarcas 1-41 (number 30 is not a comarca of the file: it has no code),
// then the sub-areas of the Barcelonès; Madrid zones 1, 2 and 4 (3 has none).
void writeComarcas()
{
    QStringList lines;
    for (int n = 1; n <= 41; ++n) {
        // A comarca code is the province letter after the rewrite followed by the centre's column
        // 45, so "6G" meets Girona's centre and "5W" Sabadell's. The filler comarcas start with
        // "7", a letter that no line of the Catalan fixture has, and so they can never match a
        // centre.
        const QString code = n == 12   ? QStringLiteral("6G")
                             : n == 20 ? QStringLiteral("5W")
                             : n == 37 ? QStringLiteral("5X")
                                       : QStringLiteral("7") + QChar(u'a' + n % 26);
        const QString name = n == 12 ? QStringLiteral("Gironès") : n == 20 ? QStringLiteral("Vallès Occidental")
                             : n == 37 ? QStringLiteral("Barcelonès") : QStringLiteral("Comarca %1").arg(n);
        lines << code + (n == 30 ? QStringLiteral("99") : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))) + name;
    }
    // These lines carry no number and take theirs from their position after the 41 comarcas:
    // Badalona is 42, the "----" heading 46, Ciutat Vella 47 and Eixample 48. The place tests use
    // these numbers, so the order must stay.
    lines << QStringLiteral("5DBadalona") << QStringLiteral("5HL'Hospitalet de Llobregat")
          << QStringLiteral("5SSant Adrià de Besòs") << QStringLiteral("5CSanta Coloma de Gramenet")
          << QStringLiteral("5Z---- Barcelona ciutat ----") << QStringLiteral("51Ciutat Vella")
          << QStringLiteral("52Eixample");
    ComarcaTables &t = comarcaTables();
    QCOMPARE(fillComarcas(lines.join(QLatin1Char('\n')).toLatin1(), t), 0);
    // Zone 4 has two names under the same code "8c", and no line has the number 3, so asking for
    // the code of zone 3 finds none.
    QCOMPARE(fillComarcasm(QStringLiteral("8a01Alcobendas\n8b02Getafe\n8c04Centro\n8c04Chamberí").toLatin1(), t), 0);
}

void writeTexts()
{
    // The keys are the text numbers that the screens ask for, and captions are often built from
    // two of them: "Títulos - Grado Medio" is 190 with 390, and "Formación inicial/FP Básica" is
    // 172 with 263. Text 113 is used in the heading of a print, where the level reads "FP Grado
    // Medio".
    const QMap<int, QString> texts{{113, QStringLiteral("FP Grado Medio")},
                                   {172, QStringLiteral("Formación inicial")},
                                   {190, QStringLiteral("Títulos")},
                                   {263, QStringLiteral("FP Básica")},
                                   {289, QStringLiteral("Oferta educativa")},
                                   {292, QStringLiteral("No hay centros en esta zona")},
                                   {294, QStringLiteral("Títulos por centro")},
                                   {323, QStringLiteral("Centros donde se imparte")},
                                   {390, QStringLiteral("Grado Medio")},
                                   {391, QStringLiteral("Toda la FP")},
                                   {392, QStringLiteral("Grado Superior")}};
    // The texts are stored as UTF-8, unlike the place and title tables, which are filled with
    // Latin-1 bytes.
    for (auto i = texts.begin(); i != texts.end(); ++i)
        interfaceTexts().slot[size_t(i.key())].set(i.value().toUtf8());
}

// A community heading of a print: its name in 30 columns between the stars.
QString heading(const QString &name)
{
    // Without the truncating argument, leftJustified pads a short name to 30 columns but would
    // leave a longer one whole. A heading is thus 40 characters for the names used here.
    return QStringLiteral("***  ") + name.leftJustified(30) + QStringLiteral("  ***");
}

RegionSelection &select(int community)
{
    // This is the shared selection that the listings read, returned by reference. The next call
    // changes it for everyone who holds the reference; a test that needs the old values must copy
    // it.
    RegionSelection &s = regionSelection();
    resolveCommunity(placeData().comunida, community, s);
    // Both flags are written on every call, also to false, so that going from Catalonia to
    // Andalucía does not leave the comarca flag set from the earlier choice.
    s.comarcaFlag = community == comarcaCommunity;
    s.madridFlag = community == madridCommunity;
    return s;
}

// Rows as "text | telephone" with runs of blanks made one.
QStringList shown(const QList<ListingRow> &rows)
{
    // A row without a telephone ends in " |" and an empty row becomes "|" alone, because the trim
    // removes the outer blanks but not the bar. The expected lists of the tests are written in
    // this form; widths and padding are lost here and need their own checks.
    QStringList out;
    for (const ListingRow &r : rows)
        out << (r.text.simplified() + QStringLiteral(" | ") + r.telephone.simplified()).trimmed();
    return out;
}

QStringList gridRows(const CentreGrid &grid)
{
    // The grid is read in the same form as shown() gives, so the same expected strings serve for
    // the computed rows and for what the user sees. Column 0 is the text and column 1 the
    // telephone.
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r)
        out << (grid.text(r, 0).simplified() + QStringLiteral(" | ") + grid.text(r, 1).simplified()).trimmed();
    return out;
}

QStringList items(const QListWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

// The widgets a screen hands to the listings, on one form.
struct Screen {
    QWidget form;
    RegionMap *map;
    CentreGrid *reja;
    QListWidget *ListSelLugFP;
    QWidget *PanelSelec;
    QLabel *PanelSelTit;
    QLabel *PanelCarSel;
    QWidget *listSelFP;
    QPushButton *BotTelefono;
    QPushButton *BotImprimir;
    QPushButton *BotRetrocederFP;
    QWidget *PanelImp;
    QListWidget *ListImp;
    CentreListings *listings;

    explicit Screen(const ListingOptions &o = ListingOptions::intermediate())
    {
        // The map must offer the comarca and zone maps exactly when the listing options expect
        // them; otherwise a screen would wait for a detail map that its region map does not have.
        map = new RegionMap(&form, o.detailMaps ? RegionMapOptions::intermediate() : RegionMapOptions::basic());
        reja = new CentreGrid(&form, 360, 85);
        ListSelLugFP = new QListWidget(&form);
        PanelSelec = new QWidget(&form);
        PanelSelTit = new QLabel(&form);
        PanelCarSel = new QLabel(&form);
        listSelFP = new QListWidget(&form);
        BotTelefono = new QPushButton(&form);
        BotImprimir = new QPushButton(&form);
        BotRetrocederFP = new QPushButton(&form);
        PanelImp = new QWidget(&form);
        ListImp = new QListWidget(&form);
        // Showing the form also shows its children, except those hidden explicitly. Hiding them
        // here lets a later isHidden() that gives false prove that the listings themselves showed
        // the widget.
        for (QWidget *w : std::initializer_list<QWidget *>{map, reja, ListSelLugFP, PanelSelec, PanelSelTit, PanelCarSel,
                                                           listSelFP, BotTelefono, BotImprimir, BotRetrocederFP,
                                                           PanelImp})
            w->hide();
        CentreListingComponents c;
        c.screen = &form;
        c.map = map;
        c.reja = reja;
        c.ListSelLugFP = ListSelLugFP;
        c.PanelSelec = PanelSelec;
        c.PanelSelTit = PanelSelTit;
        c.PanelCarSel = PanelCarSel;
        c.listSelFP = listSelFP;
        c.BotTelefono = BotTelefono;
        c.BotImprimir = BotImprimir;
        c.BotRetrocederFP = BotRetrocederFP;
        c.PanelImp = PanelImp;
        c.ListImp = ListImp;
        listings = new CentreListings(c, o, &form);
        // The mouse tests click at the real position of a row, so the lists need a size and the
        // form has to be shown before any row rectangle is asked for.
        form.resize(1024, 768);
        ListSelLugFP->setGeometry(100, 144, 245, 217);
        reja->setGeometry(5, 74, 476, 345);
        ListImp->setGeometry(377, 101, 193, 460);
        form.show();
    }

    // A click on a row of the province or municipality list, as the user
    // makes it (nothing happens while the list is hidden).
    void clickMunicipality(int row)
    {
        // item() gives null for a row beyond the end, and the check turns that into a test failure
        // instead of a crash. This catches a list that came out shorter than the test expects.
        QListWidgetItem *item = ListSelLugFP->item(row);
        QVERIFY(item);
        // Item views receive mouse events on their viewport, and visualItemRect is given in the
        // viewport's coordinates. A click sent to the list itself would not reach the row.
        QTest::mouseClick(ListSelLugFP->viewport(), Qt::LeftButton, {},
                          ListSelLugFP->visualItemRect(item).center());
    }
};

// ---- PDF reading (poppler) ---------------------------------------------------------

struct PdfLine {
    QString text;
    // Becomes true as soon as one part of the piece is bold, even if the rest is not.
    bool bold = false;
};

// The text pieces of every page, in reading order, with their boldness.
QList<PdfLine> readPdf(const QString &path, QString *error)
{
    // The program pdftohtml must be on the search path. If it cannot start, needs more than a
    // minute or ends with an error code, the caller gets an empty list and a message. On success
    // *error is left as it was, so callers begin with an empty string.
    QProcess p;
    p.start(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"),
                                          QStringLiteral("-stdout"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *error = QStringLiteral("pdftohtml failed");
        return {};
    }
    QList<PdfLine> out;
    QXmlStreamReader r(p.readAllStandardOutput());
    while (!r.atEnd()) {
        // Each pass moves the reader by one token, and everything outside a "text" element, such
        // as page and font data, is skipped.
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("text"))
            continue;
        PdfLine line;
        // The inner loop runs to the closing tag of the piece and gathers characters at any depth,
        // because bold text arrives inside a nested "b" element. Taking only the direct text would
        // lose the bold headings.
        while (!r.atEnd() && !(r.readNext() == QXmlStreamReader::EndElement && r.name() == QLatin1String("text"))) {
            if (r.isStartElement() && r.name() == QLatin1String("b"))
                line.bold = true;
            else if (r.isCharacters())
                line.text += r.text();
        }
        // The padding between municipality, centre and telephone shrinks to single blanks, so the
        // expected strings can be written plainly. Pieces that were all blank are dropped, and the
        // empty separator rows of a listing leave no trace here.
        line.text = line.text.simplified();
        if (!line.text.isEmpty())
            out.append(line);
    }
    return out;
}

} // namespace

// Drives the listings both ways: through the free functions that compute rows and through a Screen
// whose buttons, maps and lists are worked as a user would. The data functions feed the test of
// the same name. Tables, selection and navigation are shared by the whole program, so init()
// rebuilds the tables and clears the navigation flags before each test and each data row, and a
// test may change them freely.
class TestCentreListings : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Some tests refill tables, as the long print does with 200 centres; releasing everything
        // first keeps such lines from reaching the next test.
        releaseTables();
        writeCommunities();
        writePlaces();
        writeTitles();
        writeComarcas();
        writeTexts();
        // The rewrite works on the place lines already in the tables, so it comes after
        // writePlaces(). A test that fills a place table later gets its lines unrewritten.
        prepareCodedPlaceTables();
        navigation().titlesPath = false;
        navigation().placesPath = false;
    }

    void rewrittenPlaceTables_data();
    void rewrittenPlaceTables();
    void centresForTitle_data();
    void centresForTitle();
    void titlesPathGrid();
    void printCapitals_data();
    void printCapitals();
    void placeCentres_data();
    void placeCentres();
    void placesPathWithBack();
    void oneProvinceCommunity();
    void detailMapsAndBack();
    void allTrainingView();
    void noRowChoosesNothing();
    void doubleClickOpensTitles_data();
    void doubleClickOpensTitles();
    void basicScreenDifferences();
    void higherScreenDifferences();
    void tooLongPrintOffersTheChoice();
    void communityChoice();
    void printsToPdf();

private:
    // One platform serves the whole run and init() does not reset it, so its count of print
    // dialogs carries over between tests. The tests that expect zero run before printsToPdf, the
    // one that accepts a dialog; a printing test added earlier would upset them.
    test::FakePlatform platform_;
    QTemporaryDir out_;
};

// After the rewrite, Barcelona city's centres carry the province letter of
// the comarques and every Madrid centre the region's; column 45 became the
// code, a blank in the centre text; lines outside the blocks keep no code.
void TestCentreListings::rewrittenPlaceTables_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("column45");

    // The expected code is the rewritten letter with the old column 45: Ciutat Vella was "A" with
    // "1" and becomes "51", San Isidro was "H" with "c" and becomes "8c". Where the code is empty
    // the line lies outside the block, and the "x" of Cuenca stays in its column.
    QTest::newRow("Valencian line before Catalonia") << 4 << 1 << "1" << "" << " ";
    QTest::newRow("first Catalan line") << 4 << 3 << "5" << "5D" << " ";
    QTest::newRow("Barcelona city: A becomes 5") << 4 << 5 << "5" << "51" << " ";
    QTest::newRow("Girona") << 4 << 7 << "6" << "6G" << " ";
    QTest::newRow("Balears before Madrid") << 2 << 1 << "E" << "" << " ";
    QTest::newRow("Madrid region") << 2 << 2 << "8" << "8a" << " ";
    QTest::newRow("Madrid capital: H becomes 8") << 2 << 4 << "8" << "8c" << " ";
    QTest::newRow("first D line ends the block") << 2 << 5 << "D" << "" << "x";
}

void TestCentreListings::rewrittenPlaceTables()
{
    QFETCH(int, set);
    QFETCH(int, line);
    QFETCH(QString, letter);
    QFETCH(QString, code);
    QFETCH(QString, column45);
    const PlaceData &p = placeData();
    const QString text = p.lu[size_t(set)].text(line);
    // Text positions count from 0 and table columns from 1, so mid(44, 1) is column 45 and mid(45,
    // 9) covers columns 46 to 54.
    QCOMPARE(text.left(1), letter);
    QCOMPARE(text.mid(44, 1), column45);
    bool number = false;
    text.mid(45, 9).toLongLong(&number);
    QVERIFY2(number, qPrintable(text)); // the telephone stays in place
    // The codes are kept beside the place lines and indexed by line number alone: one table serves
    // the Catalan set and the other the Madrid set. The test therefore has to pick the table by
    // set before it uses the line.
    QCOMPARE((set == 4 ? p.comarcaCode : p.zoneCode)[size_t(line)].str(), code);
}

void TestCentreListings::centresForTitle_data()
{
    QTest::addColumn<int>("community");
    QTest::addColumn<int>("title");
    QTest::addColumn<QStringList>("rows");

    // A province with no centre for the title gets neither heading nor separator: Cádiz teaches
    // only title 3 and is absent. The centres of Almería close with one empty row.
    QTest::newRow("two provinces, one with centres") << 1 << 2
        << QStringList{QStringLiteral("- Almería |"), QStringLiteral("Almería IES Alborán | 950000002"),
                       QStringLiteral("Almería IES Celia Viñas | 950000003"),
                       QStringLiteral("El Ejido IES Santa María | 950000004"), QStringLiteral("|")};
    QTest::newRow("a community that is its own province") << 3 << 2
        << QStringList{QStringLiteral("Gijón IES Jovellanos | 985000001"), QStringLiteral("|")};
    // The Barcelonès, city included, lists under the comarques' province.
    QTest::newRow("Catalonia by province") << 9 << 2
        << QStringList{QStringLiteral("- Barcelona |"), QStringLiteral("Badalona IES Badalona | 933000003"),
                       QStringLiteral("Barcelona IES Ciutat Vella | 933000005"), QStringLiteral("|"),
                       QStringLiteral("- Girona |"), QStringLiteral("Girona IES Montilivi | 972000007"),
                       QStringLiteral("|")};
    // The fixture has a province "Madrid capital", but the rewrite gave its centres the region's
    // letter. They are therefore expected under "Madrid", and the capital gets no heading of its
    // own.
    QTest::newRow("Madrid region with its capital") << 13 << 2
        << QStringList{QStringLiteral("- Madrid |"), QStringLiteral("Alcobendas IES Giner | 916000002"),
                       QStringLiteral("Madrid IES San Isidro | 913000004"), QStringLiteral("|")};
    QTest::newRow("no centre teaches it") << 12 << 2 << QStringList{};
    QTest::newRow("title 0 is none") << 1 << 0 << QStringList{};
}

void TestCentreListings::centresForTitle()
{
    QFETCH(int, community);
    QFETCH(int, title);
    QFETCH(QStringList, rows);
    // The test method has the same name as the function it tests and hides it inside the class,
    // hence the explicit namespace.
    const QList<ListingRow> got = sendera::centresForTitle(placeData(), select(community), ListingOptions::intermediate(), title);
    QCOMPARE(shown(got), rows);
    for (const ListingRow &r : got) {
        // Centre and province rows are cut to 44 characters, while the empty separators are 60
        // wide. shown() collapses blanks, so this is the only place where the widths of these rows
        // are checked. Title 0 marks a row that opens no title.
        QCOMPARE(r.text.size(), r.text.trimmed().isEmpty() ? 60 : 44);
        QCOMPARE(r.title, 0);
    }
}

// The grid shows the first 44 characters and the telephones, or text 292.
void TestCentreListings::titlesPathGrid()
{
    Screen s;
    // The flag is set by hand because the test starts in the middle of the titles path, without
    // the screen that would normally lead there.
    navigation().titlesPath = true;
    s.listings->setTitle(2);
    select(12);
    // The list of titles has to be visible first, or the check that the listing hides it would
    // pass without proving anything.
    s.listSelFP->show();
    s.listings->showCentresForTitle();
    QVERIFY(!s.reja->isHidden());
    QVERIFY(s.listSelFP->isHidden());
    QCOMPARE(s.PanelSelTit->text(), QStringLiteral("Centros donde se imparte"));
    QCOMPARE(gridRows(*s.reja), QStringList{QStringLiteral("No hay centros en esta zona |")});

    select(1);
    s.listings->showCentresForTitle();
    QCOMPARE(s.reja->rowCount(), 5);
    // The centre text is the place line without its first letter: 17 columns of municipality, 26
    // of centre and the blanked code column, which makes 17 + 27 = 44. A code character that had
    // not been blanked would show at the end.
    QCOMPARE(s.reja->text(1, 0), QStringLiteral("Almería").leftJustified(17) + QStringLiteral("IES Alborán").leftJustified(27));
    QCOMPARE(s.reja->text(1, 1), QStringLiteral("950000002"));
    QCOMPARE(s.reja->text(4, 0).size(), 44);
    // The current row is the first, so the list starts at the top, but no row is highlighted.
    QCOMPARE(s.reja->currentRow(), 0);
    QVERIFY(s.reja->selectedItems().isEmpty());
}

void TestCentreListings::printCapitals_data()
{
    QTest::addColumn<int>("community");
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<QString>("heading");
    // Without the unicode flag only plain a to z become capitals and the accented "í" stays small.
    // Community 20 does not exist; its heading keeps just the blanks around an empty name, without
    // the padding to 30 columns.
    QTest::newRow("a to z only") << 1 << false << heading(QStringLiteral("ANDALUCíA"));
    QTest::newRow("every letter") << 1 << true << heading(QStringLiteral("ANDALUCÍA"));
    QTest::newRow("no community") << 20 << false << QStringLiteral("***    ***");
}

void TestCentreListings::printCapitals()
{
    QFETCH(int, community);
    QFETCH(bool, unicode);
    QFETCH(QString, heading);
    QCOMPARE(communityPrintHeading(placeData().comunida, community, unicode), heading);
}

// The centres of a comarca, a sub-area of the Barcelonès or a Madrid zone,
// each with the titles it teaches; a comarca or zone without a code lists
// nothing, although uncoded lines exist.
void TestCentreListings::placeCentres_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("rows");

    const QString jardineria = QStringLiteral("Técnico en Jardinería y Floristería |");
    QTest::newRow("Badalona, sub-area of the Barcelonès") << int(PlaceKind::Comarca) << 42
        << QStringList{QStringLiteral("-Badalona IES Badalona | 933000003"), jardineria, QStringLiteral("|")};
    QTest::newRow("Ciutat Vella, a district of the city") << int(PlaceKind::Comarca) << 47
        << QStringList{QStringLiteral("-Barcelona IES Ciutat Vella | 933000005"), jardineria, QStringLiteral("|")};
    QTest::newRow("Vallès Occidental") << int(PlaceKind::Comarca) << 20
        << QStringList{QStringLiteral("-Sabadell IES Vallès | 937000008"),
                       QStringLiteral("Técnico en Emergencias Sanitarias |"), QStringLiteral("|")};
    // The lookup gives an empty code here, and the Valencian lines have empty codes too. An empty
    // code must therefore stop the search, or Alicante would be listed as a centre of this
    // comarca.
    QTest::newRow("comarca without a code") << int(PlaceKind::Comarca) << 30 << QStringList{};
    QTest::newRow("the sub-area heading has no centres") << int(PlaceKind::Comarca) << 46 << QStringList{};
    QTest::newRow("zone 1") << int(PlaceKind::Zone) << 1
        << QStringList{QStringLiteral("-Alcobendas IES Giner | 916000002"), jardineria, QStringLiteral("|")};
    QTest::newRow("zone of the capital") << int(PlaceKind::Zone) << 4
        << QStringList{QStringLiteral("-Madrid IES San Isidro | 913000004"), jardineria, QStringLiteral("|")};
    QTest::newRow("zone without names") << int(PlaceKind::Zone) << 3 << QStringList{};
}

void TestCentreListings::placeCentres()
{
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(QStringList, rows);
    PlaceQuery q;
    q.kind = PlaceKind(kind);
    // The code comes from the comarca tables and is then compared with the codes made by the
    // rewrite, so this test also shows that the two sources agree, for instance on "5D" for
    // Badalona.
    q.code = q.kind == PlaceKind::Comarca ? comarcaTables().comarcaCode(number) : comarcaTables().zoneCode(number);
    const PlaceListing l = sendera::placeCentres(placeData(), vocationalData(), ListingOptions::intermediate(), q);
    QCOMPARE(shown(l.rows), rows);
    // No municipality is asked for in these queries, so the list starts at its first row.
    QCOMPARE(l.targetRow, 0);
}

// Map, province list, municipality list, the centres of the province
// scrolled to the chosen municipality; Back walks the same steps.
void TestCentreListings::placesPathWithBack()
{
    Screen s;
    QSignalSpy left(s.listings, &CentreListings::placesPathLeft);
    s.listings->botLug2Click();
    QVERIFY(navigation().placesPath);
    QVERIFY(!navigation().titlesPath);
    QVERIFY(!s.map->isHidden());
    QCOMPARE(s.PanelSelTit->text(), QStringLiteral("Títulos - Grado Medio"));
    QCOMPARE(gridRows(*s.reja), QStringList{QStringLiteral("|")});

    select(1);
    // select() writes the choice that a click on the map would leave behind, and the call then
    // plays the reaction to that click. The order matters, as the reaction reads the selection.
    s.listings->placesCommunityClick();
    QVERIFY(s.map->isHidden());
    QCOMPARE(items(*s.ListSelLugFP), (QStringList{QStringLiteral("Almería"), QStringLiteral("Cádiz")}));

    s.clickMunicipality(0);
    // Adra is missing because its only title is of the higher level, and Almería stands once
    // although it has two centres.
    QCOMPARE(items(*s.ListSelLugFP), (QStringList{QStringLiteral("Almería"), QStringLiteral("El Ejido")}));
    QCOMPARE(s.PanelCarSel->text(), QStringLiteral("Almería"));
    QCOMPARE(s.PanelSelTit->text(), QStringLiteral("Grado Medio"));
    QCOMPARE(s.BotTelefono->text(), QStringLiteral("Toda la FP"));
    QCOMPARE(gridRows(*s.reja), QStringList{QStringLiteral("|")}); // waits for a municipality

    s.clickMunicipality(1);
    const QString jardineria = QStringLiteral("Técnico en Jardinería y Floristería |");
    // The whole province is listed, not just El Ejido, and the grid is scrolled to the chosen
    // municipality. IES Alborán takes rows 0 to 3 and IES Celia Viñas 4 to 6, so El Ejido begins
    // at row 7. Its rows 9 and 10 are the unknown title and the family heading, and row 11 is the
    // separator.
    QCOMPARE(gridRows(*s.reja),
             (QStringList{QStringLiteral("-Almería IES Alborán | 950000002"), jardineria,
                          QStringLiteral("Técnico en Farmacia y Parafarmacia |"), QStringLiteral("|"),
                          QStringLiteral("-Almería IES Celia Viñas | 950000003"), jardineria, QStringLiteral("|"),
                          QStringLiteral("-El Ejido IES Santa María | 950000004"), jardineria, QStringLiteral("|"),
                          QStringLiteral("|"), QStringLiteral("|")}));
    QCOMPARE(s.reja->currentRow(), 7);
    QCOMPARE(s.PanelSelTit->text(), QStringLiteral("Títulos - Grado Medio"));
    QVERIFY(!s.BotImprimir->isHidden());

    // Back gives false while the user is still on the path and true only when it has been left,
    // which is also the one time that placesPathLeft is emitted.
    QVERIFY(!s.listings->BotRetrocederFPClick());
    QCOMPARE(items(*s.ListSelLugFP), (QStringList{QStringLiteral("Almería"), QStringLiteral("Cádiz")}));
    QCOMPARE(s.reja->rowCount(), 0);

    QVERIFY(!s.listings->BotRetrocederFPClick());
    QVERIFY(!s.map->isHidden());
    QVERIFY(s.ListSelLugFP->isHidden());
    QVERIFY(s.reja->isHidden());
    QCOMPARE(left.count(), 0);

    QVERIFY(s.listings->BotRetrocederFPClick());
    QCOMPARE(left.count(), 1);
    QVERIFY(s.map->isHidden());
    QVERIFY(s.BotRetrocederFP->isHidden());
    QVERIFY(!navigation().placesPath);
}

void TestCentreListings::oneProvinceCommunity()
{
    Screen s;
    s.listings->botLug2Click();
    select(3);
    s.listings->placesCommunityClick();
    QCOMPARE(items(*s.ListSelLugFP), (QStringList{QStringLiteral("Gijón"), QStringLiteral("Oviedo")}));
    QCOMPARE(s.PanelCarSel->text(), QStringLiteral("Asturias"));
    s.clickMunicipality(1);
    // Each of the two centres takes a centre row, one title and a separator: 3 + 3 = 6 rows, with
    // Oviedo starting at row 3.
    QCOMPARE(s.reja->rowCount(), 6);
    QCOMPARE(s.reja->currentRow(), 3);
    // Back goes to the map at once, then leaves.
    QVERIFY(!s.listings->BotRetrocederFPClick());
    QVERIFY(!s.map->isHidden());
    QVERIFY(s.listings->BotRetrocederFPClick());
}

// Catalonia opens the comarca map and Madrid the zone map; a click there
// lists the centres at once, captioned with the comarca or "Madrid".
void TestCentreListings::detailMapsAndBack()
{
    Screen s;
    s.listings->botLug2Click();
    select(9);
    s.listings->placesCommunityClick();
    QVERIFY(!s.map->mapac->isHidden());
    QVERIFY(s.ListSelLugFP->isHidden());
    // Row 1 of the Barcelona list stands for comarca 42, the first line after the 41 comarcas.
    s.map->listBarcelonaClick(1); // Badalona
    QCOMPARE(regionSelection().comarca, 42);
    QCOMPARE(s.PanelCarSel->text(), QStringLiteral("Badalona"));
    QCOMPARE(gridRows(*s.reja).first(), QStringLiteral("-Badalona IES Badalona | 933000003"));
    QCOMPARE(s.reja->currentRow(), 0);
    // One Back closes the comarca map and returns to the map of communities, so another community
    // can be chosen without starting the path again.
    QVERIFY(!s.listings->BotRetrocederFPClick());
    QVERIFY(s.map->mapac->isHidden());
    QVERIFY(!s.map->isHidden());

    select(13);
    s.listings->placesCommunityClick();
    QVERIFY(!s.map->mapam->isHidden());
    // The signal is emitted directly, without a real click on the zone map, so the test has to put
    // the zone into the selection first; the listing reads it from there.
    regionSelection().zone = 1;
    emit s.map->zoneClicked(1);
    QCOMPARE(s.PanelCarSel->text(), QStringLiteral("Madrid"));
    QCOMPARE(gridRows(*s.reja).first(), QStringLiteral("-Alcobendas IES Giner | 916000002"));
    // The intermediate screen does not print a zone's list.
    s.listings->BotImprimirClick();
    QCOMPARE(platform_.printDialogs, 0);
}

// The toggle brings the municipality list back under the other filter:
// centres with titles of other levels only take part; a centre with no
// title at any level disappears.
void TestCentreListings::allTrainingView()
{
    Screen s;
    s.listings->botLug2Click();
    select(1);
    s.listings->placesCommunityClick();
    // The first click chooses the province of Almería, the second its municipality of the same
    // name. Both are row 0, but of different contents of the same list.
    s.clickMunicipality(0);
    s.clickMunicipality(0);
    s.listings->BotTelefonoClick();
    QVERIFY(centreListingState().allTraining);
    QCOMPARE(items(*s.ListSelLugFP),
             (QStringList{QStringLiteral("Adra"), QStringLiteral("Almería"), QStringLiteral("El Ejido")}));
    QCOMPARE(s.PanelSelTit->text(), QStringLiteral("Toda la FP"));
    QCOMPARE(s.BotTelefono->text(), QStringLiteral("Grado Medio"));
    QCOMPARE(gridRows(*s.reja), QStringList{QStringLiteral("|")});

    s.clickMunicipality(0);
    QCOMPARE(s.PanelSelTit->text(), QStringLiteral("Títulos - Toda la FP"));
    // Each centre shows the levels one after another, with "GS" or "GM" before the titles and a
    // "-----" row after each of those two groups; the basic title follows without one. For El
    // Ejido the unknown title and the family heading give no row at all here, unlike the empty
    // rows of the intermediate view.
    QCOMPARE(gridRows(*s.reja),
             (QStringList{QStringLiteral("-Adra IES Abdera | 950000001"),
                          QStringLiteral("GS Técnico Superior en Desarrollo de Aplicaciones Web |"),
                          QStringLiteral("----- |"), QStringLiteral("|"),
                          QStringLiteral("-Almería IES Alborán | 950000002"),
                          QStringLiteral("GM Técnico en Jardinería y Floristería |"),
                          QStringLiteral("GM Técnico en Farmacia y Parafarmacia |"), QStringLiteral("----- |"),
                          // a row holds 65 characters
                          QStringLiteral("Formación inicial/FP Básica Agro-jardinería y Composiciones Flora |"),
                          QStringLiteral("|"),
                          QStringLiteral("-Almería IES Celia Viñas | 950000003"),
                          QStringLiteral("GM Técnico en Jardinería y Floristería |"), QStringLiteral("----- |"),
                          QStringLiteral("|"),
                          QStringLiteral("-El Ejido IES Santa María | 950000004"),
                          QStringLiteral("GM Técnico en Jardinería y Floristería |"), QStringLiteral("----- |"),
                          QStringLiteral("|")}));
    // Rows of this view mix levels and carry no title number, so a double click has nothing to
    // open.
    for (const ListingRow &r : centreListingState().rows)
        QCOMPARE(r.title, 0);

    // Back to the provinces, then the map: the view is the screen's own again.
    QVERIFY(!s.listings->BotRetrocederFPClick());
    QVERIFY(!s.listings->BotRetrocederFPClick());
    QVERIFY(!centreListingState().allTraining);
}

// A mouse-up that reports no row chooses no province.
void TestCentreListings::noRowChoosesNothing()
{
    Screen s;
    s.listings->botLug2Click();
    select(1);
    s.listings->placesCommunityClick();
    // The call goes to the handler directly because no mouse click on a real row can produce -1.
    // The province list must stay as it was, and with no centres listed the print button must not
    // even open the dialog.
    s.listings->ListSelLugFPClick(-1);
    QVERIFY(!centreListingState().municipalityListShown);
    QCOMPARE(items(*s.ListSelLugFP), (QStringList{QStringLiteral("Almería"), QStringLiteral("Cádiz")}));
    s.listings->BotImprimirClick();
    QCOMPARE(platform_.printDialogs, 0);
}

void TestCentreListings::doubleClickOpensTitles_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("title");
    // The row numbers belong to the twelve-row listing of Almería's province: row 2 is Farmacia,
    // title 5, and rows 9 and 10 are title 99 and heading 1 of El Ejido. The last two carry
    // numbers in the fixture but must not open anything.
    QTest::newRow("a title row") << 2 << 5;
    QTest::newRow("a centre row") << 0 << 0;
    QTest::newRow("an empty row") << 3 << 0;
    QTest::newRow("a title outside the file") << 9 << 0;
    QTest::newRow("a family heading") << 10 << 0;
}

void TestCentreListings::doubleClickOpensTitles()
{
    QFETCH(int, row);
    QFETCH(int, title);
    Screen s;
    QSignalSpy opened(s.listings, &CentreListings::titleOpened);
    s.listings->botLug2Click();
    select(1);
    s.listings->placesCommunityClick();
    s.clickMunicipality(0);
    s.clickMunicipality(1);
    QCOMPARE(s.reja->rowCount(), 12);
    const QPoint at = s.reja->visualItemRect(s.reja->item(row, 0)).center();
    // A double click as the window system delivers it: a click, then the
    // second press as a double click.
    QTest::mouseClick(s.reja->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(s.reja->viewport(), Qt::LeftButton, {}, at);
    // For the rows without a title the press still moves the current row, which shows that it
    // landed where intended and that the silence is not due to a missed click.
    if (title == 0) {
        QCOMPARE(s.reja->currentRow(), row);
        QCOMPARE(opened.count(), 0);
        QVERIFY(navigation().placesPath);
        return;
    }
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().toInt(), title);
    // Opening a title moves the user from one path to the other, so both flags change together,
    // the widgets of the places path are hidden and the list of titles comes back with an empty
    // grid.
    QVERIFY(navigation().titlesPath);
    QVERIFY(!navigation().placesPath);
    QVERIFY(s.map->isHidden());
    QVERIFY(s.ListSelLugFP->isHidden());
    QVERIFY(!s.listSelFP->isHidden());
    QCOMPARE(s.reja->rowCount(), 0);
    // Only once: the grid's double click is off on the titles path.
    s.listings->rejaDblClick();
    QCOMPARE(opened.count(), 1);
}

// The basic screen: its own copy of "lu2" (letters kept), title lines from
// column 2, no title numbers, and its own caption over a place's centres.
void TestCentreListings::basicScreenDifferences()
{
    PlaceData &p = placeData();
    fill(p.lu2Basic,
         {place('8', QStringLiteral("Alcobendas"), QStringLiteral("IES Giner"), 'a', 916000002),
          place('H', QStringLiteral("Madrid"), QStringLiteral("IES San Isidro"), 'c', 913000004),
          place('D', QStringLiteral("Cuenca"), QStringLiteral("IES Alfonso VIII"), 'x', 969000005)},
         60);
    // init() has already run the rewrite by now, so these lines did not pass through it. The zone
    // column is blanked by hand; the letters stay as they are, and keeping the "H" is what the
    // basic screen is tested for.
    blankMadridZoneColumn(p.lu2Basic);
    p.datlugbas.setTitles(2, 2, {1});
    const ListingOptions basic = ListingOptions::basic();
    QCOMPARE(municipalityKeyLength(basic, "2H"), 17);
    QCOMPARE(municipalityKeyLength(ListingOptions::intermediate(), "2H"), 35);

    RegionSelection s = select(13);
    // With its letter kept, San Isidro is listed under "Madrid capital", where the intermediate
    // screen puts it under "Madrid".
    QCOMPARE(shown(sendera::centresForTitle(p, s, basic, 1)),
             (QStringList{QStringLiteral("- Madrid capital |"), QStringLiteral("Madrid IES San Isidro | 913000004"),
                          QStringLiteral("|")}));

    Screen screen(basic);
    screen.listings->botLug2Click();
    QCOMPARE(screen.PanelSelTit->text(), QStringLiteral("Títulos"));
    select(13);
    screen.listings->placesCommunityClick(); // no detail maps: the province list
    // "Madrid" is offered although its one centre in this table, Alcobendas, has no basic title:
    // on this screen a province is listed whether or not its centres teach anything at the level.
    QCOMPARE(items(*screen.ListSelLugFP),
             (QStringList{QStringLiteral("Madrid"), QStringLiteral("Madrid capital")}));
    screen.clickMunicipality(1);
    screen.clickMunicipality(0);
    QCOMPARE(screen.PanelSelTit->text(), QStringLiteral("Títulos por centro"));
    QCOMPARE(gridRows(*screen.reja),
             (QStringList{QStringLiteral("-Madrid IES San Isidro | 913000004"),
                          QStringLiteral("Agro-jardinería y Composiciones Florales |"), QStringLiteral("|")}));
    QCOMPARE(centreListingState().rows[1].title, 0);

    // Barcelona city's entry reads the comarques' one, where the rewrite
    // moved the city's centres.
    p.datlugbas.setTitles(4, 3, {1});
    p.datlugbas.setTitles(4, 5, {1});
    QVERIFY(!screen.listings->BotRetrocederFPClick());
    QVERIFY(!screen.listings->BotRetrocederFPClick());
    select(9);
    screen.listings->placesCommunityClick();
    QCOMPARE(screen.ListSelLugFP->count(), 3);
    screen.clickMunicipality(1);
    const QStringList city = items(*screen.ListSelLugFP);
    QCOMPARE(city.size(), 2);
    QVERIFY(city.first().startsWith(QStringLiteral("Badalona")));
    QVERIFY(!screen.listings->BotRetrocederFPClick());
    screen.clickMunicipality(0);
    QCOMPARE(items(*screen.ListSelLugFP), city);
}

// The higher screen: its own table and captions, Back from a municipality
// list straight to the map, a places print headed by the place alone with
// its centre rows bold.
void TestCentreListings::higherScreenDifferences()
{
    Screen s(ListingOptions::higher());
    s.listings->botLug2Click();
    QCOMPARE(s.PanelSelTit->text(), QString());
    select(1);
    s.listings->placesCommunityClick();
    s.clickMunicipality(0);
    // The higher table of the fixture gives a title to Adra alone, so the other municipalities of
    // the province disappear here.
    QCOMPARE(items(*s.ListSelLugFP), QStringList{QStringLiteral("Adra")});
    QCOMPARE(s.PanelSelTit->text(), QStringLiteral("Grado Superior"));
    QCOMPARE(s.BotTelefono->text(), QStringLiteral("Toda la FP"));
    s.clickMunicipality(0);
    QCOMPARE(gridRows(*s.reja),
             (QStringList{QStringLiteral("-Adra IES Abdera | 950000001"),
                          QStringLiteral("Técnico Superior en Desarrollo de Aplicaciones Web |"), QStringLiteral("|")}));
    QCOMPARE(s.PanelSelTit->text(), QStringLiteral("Títulos - Grado Superior"));

    PrintBuffer &b = printBuffer();
    b.clear();
    // The blanks after the place are dropped, and no level follows the name; the intermediate
    // print adds " - FP Grado Medio" at this point.
    QCOMPARE(placesPrintHeading(s.listings->options(), QStringLiteral("Almería   ")),
             QStringLiteral("Oferta educativa: Almería"));
    // The count covers the centre, its title and the separator. Only the centre row is marked as a
    // heading, which is what prints it in bold.
    QCOMPARE(appendPlaceRows(b, centreListingState().rows, s.listings->options()), 3);
    QVERIFY(b.isHeading(1));
    QVERIFY(!b.isHeading(2));
    // The dash takes the first column, so the municipality field is 18 wide; with 26 for the
    // centre the telephone starts at column 45.
    QCOMPARE(b.lines.text(1), QStringLiteral("-Adra").leftJustified(18) + QStringLiteral("IES Abdera").leftJustified(26)
                                  + QStringLiteral("950000001"));

    QVERIFY(!s.listings->BotRetrocederFPClick());
    QVERIFY(!s.map->isHidden());
    QVERIFY(s.ListSelLugFP->isHidden());
    QVERIFY(s.listings->BotRetrocederFPClick());
}

// Over all communities the print stops at line 151, with the community
// choice to follow; the chosen communities print whole, in their order.
void TestCentreListings::tooLongPrintOffersTheChoice()
{
    PlaceData &p = placeData();
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << place('8', QStringLiteral("Cádiz"), QStringLiteral("IES %1").arg(i), ' ', 956000000 + i);
    fill(p.lu[3], lines, 60);
    for (int i = 1; i <= 200; ++i)
        p.datluggm.setTitles(3, i, {6});

    PrintBuffer &b = printBuffer();
    b.clear();
    // Lines already in the buffer count towards the limit, so a print that starts with the details
    // of a title has less room for its centres.
    for (int i = 0; i < 20; ++i)
        b.append(QStringLiteral("detail %1").arg(i));
    const TitleCentresPrint all = appendTitleCentres(b, p, ListingOptions::intermediate(), 6);
    QVERIFY(all.tooLong);
    QCOMPARE(b.lines.count, 151);
    // Andalucía comes first and its 200 centres reach the limit alone, so Catalonia, which teaches
    // title 6 in Sabadell, gets no heading.
    QCOMPARE(all.communityHeadings, 1);

    b.clear();
    // With a list of communities the limit does not apply: the 209 lines below exceed it and
    // tooLong stays false. The order is that of the list, 9 before 1, not that of the numbers.
    const TitleCentresPrint chosen = appendTitleCentres(b, p, ListingOptions::intermediate(), 6, {9, 1});
    QVERIFY(!chosen.tooLong);
    QCOMPARE(chosen.communityHeadings, 2);
    QCOMPARE(b.lines.text(1), heading(QStringLiteral("CATALUñA")));
    QVERIFY(b.isHeading(1));
    QCOMPARE(b.lines.text(3).simplified(), QStringLiteral("- Barcelona"));
    QCOMPARE(b.lines.text(4).simplified(), QStringLiteral("Sabadell IES Vallès 937000008"));
    QCOMPARE(b.lines.text(6), heading(QStringLiteral("ANDALUCíA")));
    QVERIFY(b.isHeading(6));
    QVERIFY(!b.isHeading(8));
    QCOMPARE(b.lines.text(8).simplified(), QStringLiteral("- Cádiz"));
    // Catalonia takes five lines: heading, empty line, province, Sabadell and separator. Andalucía
    // adds a heading and an empty line, its province, 200 centres and a separator, 209 in all.
    QCOMPARE(b.lines.count, 5 + 2 + 1 + 200 + 1);
    QCOMPARE(b.lines.text(9), QStringLiteral("Cádiz").leftJustified(17) + QStringLiteral("IES 0").leftJustified(27)
                                  + QStringLiteral("956000000"));

    // A title taught nowhere prints no community.
    b.clear();
    // Number 4 is the heading "-Sanidad", which no centre has among its titles.
    QCOMPARE(appendTitleCentres(b, p, ListingOptions::intermediate(), 4).communityHeadings, 0);
    QCOMPARE(b.lines.count, 0);
}

// A map click adds a community once; a click on the list removes it; Accept
// hands over the communities in the order chosen, and with none prints nothing.
void TestCentreListings::communityChoice()
{
    Screen s;
    QSignalSpy chosen(s.listings, &CentreListings::communitiesChosen);
    navigation().titlesPath = true;
    s.listings->startCommunityChoice();
    QVERIFY(!s.PanelImp->isHidden());
    QVERIFY(!s.map->isHidden());
    for (int r : {13, 1, 13, 9, 3})
        s.map->communityClicked((select(r), r));
    QCOMPARE(items(*s.ListImp), (QStringList{QStringLiteral("Madrid"), QStringLiteral("Andalucía"),
                                             QStringLiteral("Cataluña"), QStringLiteral("Asturias")}));
    QCOMPARE(s.reja->rowCount(), 0); // no centres listed while choosing
    // Row 1 is Andalucía. It is chosen again below and then comes last, so the final order is 13,
    // 9, 3, 1.
    s.listings->ListImpClick(1);
    QCOMPARE(items(*s.ListImp),
             (QStringList{QStringLiteral("Madrid"), QStringLiteral("Cataluña"), QStringLiteral("Asturias")}));
    s.map->communityClicked((select(1), 1)); // chosen again after its removal
    s.listings->BotAceptarClick();
    QVERIFY(s.PanelImp->isHidden());
    QCOMPARE(s.ListImp->count(), 0);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().value<QList<int>>(), (QList<int>{13, 9, 3, 1}));
    s.listings->endCommunityChoice();
    QVERIFY(!centreListingState().choosingCommunities);

    s.listings->startCommunityChoice();
    // Accept without a choice ends the choosing by itself and emits nothing, so the count of
    // signals stays at one. After a real choice the test calls endCommunityChoice() itself.
    s.listings->BotAceptarClick();
    QCOMPARE(chosen.count(), 1);
    QVERIFY(!centreListingState().choosingCommunities);
}

// A title printed with three communities looked at, and the centre list of
// a place, read back from the PDF files.
void TestCentreListings::printsToPdf()
{
    QVERIFY(out_.isValid());
    QString error;

    PrintBuffer &b = printBuffer();
    b.clear();
    b.setTitle(QStringLiteral("Técnico en Jardinería y Floristería (FP Grado Medio)"));
    // La Rioja is among the four but has no centre for title 2, so it leaves no heading and its
    // Logroño must not appear in the PDF either.
    const TitleCentresPrint t = appendTitleCentres(b, placeData(), ListingOptions::intermediate(), 2, {13, 12, 1, 3});
    QCOMPARE(t.communityHeadings, 3);
    platform_.printToPdf = out_.filePath(QStringLiteral("title.pdf"));
    QVERIFY(confirmPrint(nullptr));
    printLongList(b, b.lines.count, true);
    QList<PdfLine> lines = readPdf(platform_.printToPdf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList bold, plain;
    for (const PdfLine &l : lines)
        (l.bold ? bold : plain) << l.text;
    // The page header: the year and the print's title, both bold.
    QCOMPARE(bold.mid(0, 2), (QStringList{QStringLiteral("2015/16"), b.title()}));
    // The headings follow the order in which the communities were passed. The comparison is exact,
    // so any other bold text after the page header, such as a centre row, would fail it.
    QCOMPARE(bold.mid(2), (QStringList{QStringLiteral("*** MADRID ***"), QStringLiteral("*** ANDALUCíA ***"),
                                QStringLiteral("*** ASTURIAS ***")}));
    for (const QString &centre : {QStringLiteral("Alcobendas IES Giner 916000002"),
                                  QStringLiteral("Madrid IES San Isidro 913000004"), QStringLiteral("- Almería"),
                                  QStringLiteral("El Ejido IES Santa María 950000004"),
                                  QStringLiteral("Gijón IES Jovellanos 985000001")})
        QVERIFY2(plain.contains(centre), qPrintable(centre + QStringLiteral(" in ") + plain.join(QLatin1Char('/'))));
    QVERIFY(!plain.join(QLatin1Char(' ')).contains(QStringLiteral("Logroño")));

    // The centres of Almería's province, from the municipality list.
    Screen s;
    s.listings->botLug2Click();
    select(1);
    s.listings->placesCommunityClick();
    s.clickMunicipality(0);
    s.clickMunicipality(1);
    platform_.printToPdf = out_.filePath(QStringLiteral("place.pdf"));
    // The dialog of the first print has already been counted, so only the difference is checked.
    const int dialogs = platform_.printDialogs;
    s.listings->BotImprimirClick();
    QCOMPARE(platform_.printDialogs, dialogs + 1);
    lines = readPdf(platform_.printToPdf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Below the header nothing is bold.
    bold.clear();
    QStringList texts;
    for (const PdfLine &l : lines) {
        texts << l.text;
        if (l.bold)
            bold << l.text;
    }
    QCOMPARE(bold, (QStringList{QStringLiteral("2015/16"), QStringLiteral("Oferta educativa: Almería - FP Grado Medio")}));
    const QStringList expected{QStringLiteral("-Almería IES Alborán 950000002"),
                               QStringLiteral("Técnico en Jardinería y Floristería"),
                               QStringLiteral("Técnico en Farmacia y Parafarmacia"),
                               QStringLiteral("-Almería IES Celia Viñas 950000003"),
                               QStringLiteral("-El Ejido IES Santa María 950000004")};
    // Each search starts behind the previous find, which checks the order and not just the
    // presence. It also copes with Jardinería, which stands under several centres. A missing text
    // gives -1 and fails even for the first entry, since -1 is not greater than the starting
    // value.
    qsizetype at = -1;
    for (const QString &e : expected) {
        const qsizetype next = texts.indexOf(e, at + 1);
        QVERIFY2(next > at, qPrintable(e + QStringLiteral(" in order in ") + texts.join(QLatin1Char('/'))));
        at = next;
    }

    // Cancelled, nothing is printed and the buffer is emptied.
    platform_.printConfirm = false;
    s.listings->BotImprimirClick();
    platform_.printConfirm = true;
    QCOMPARE(b.lines.count, 0);
}

// The test class with Q_OBJECT is defined in a source file, so the code that moc makes for it has
// to be included after the class; without it the program would not link.
QTEST_MAIN(TestCentreListings)
#include "tst_centrelistings.moc"
