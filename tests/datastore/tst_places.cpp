// The place files: the titles each centre offers (round trip, clamped
// counts, short files), the comarca and zone codes the higher screen makes
// from "lu4" and "lu2", the basic screen's copy of "lu2", and the province
// code table.

#include "fakeplatform.h"
#include "fixture.h"
#include "places.h"
#include "startup.h"
#include "state.h"
#include "vocfiles.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

using namespace sendera;
using namespace sendera::test;

namespace {

// A centre line: letter, 43 characters of text, the column-45 character,
// nine-digit telephone.
QString centre(char letter, const QString &text, QChar column45 = QLatin1Char(' '))
{
    return QString(QChar::fromLatin1(letter)) + text.leftJustified(43, QLatin1Char(' '), true) + column45
           + QStringLiteral("931234567");
}

void fill(Table60 &t, const QStringList &lines)
{
    QList<QByteArray> utf8;
    for (const QString &l : lines)
        utf8.append(l.toUtf8());
    fillPadded(writeLatin1Lines(utf8), t, 60);
}

} // namespace

class Places : public QObject {
    Q_OBJECT

    FakePlatform platform;

private slots:
    void init()
    {
        releaseTables();
        platform.messages.clear();
    }

    void titlesAtPlaceRoundTrip()
    {
        auto t = std::make_unique<TitlesAtPlace>();
        t->setTitles(1, 1, {5, 7});
        t->setTitles(4, 1100, {120});
        QList<int> many;
        for (int i = 1; i <= 30; ++i)
            many << i;
        t->setTitles(2, 10, many); // only 25 are kept
        t->setTitles(5, 1, {3});    // no such set: ignored
        const QByteArray bytes = writeTitlesAtPlace(*t);
        QCOMPARE(bytes.size(), qsizetype(457600));
        auto back = std::make_unique<TitlesAtPlace>();
        QVERIFY(fillTitlesAtPlace(bytes, *back));
        QCOMPARE(back->count(1, 1), 2);
        QCOMPARE(back->title(1, 1, 2), 7);
        QVERIFY(back->offers(4, 1100, 120));
        QVERIFY(!back->offers(4, 1099, 120));
        QCOMPARE(back->count(2, 10), 25);
        QCOMPARE(back->title(2, 10, 25), 25);
        QCOMPARE(back->count(0, 1), 0);
        QCOMPARE(back->count(1, 1101), 0);
        QVERIFY(back->entry == t->entry);
    }

    void countsReadFromTheFileAreClamped_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("clamped");
        QTest::newRow("200") << 200 << 25;
        QTest::newRow("26") << 26 << 25;
        QTest::newRow("negative") << -3 << 0;
        QTest::newRow("zero") << 0 << 0;
    }
    void countsReadFromTheFileAreClamped()
    {
        QFETCH(int, count);
        QFETCH(int, clamped);
        auto t = std::make_unique<TitlesAtPlace>();
        for (int k = 1; k <= 25; ++k)
            t->entry[3][7][size_t(k)] = 40 + k;
        t->entry[3][7][0] = count;
        auto back = std::make_unique<TitlesAtPlace>();
        QVERIFY(fillTitlesAtPlace(writeTitlesAtPlace(*t), *back));
        QCOMPARE(back->count(3, 7), clamped);
        QCOMPARE(back->title(3, 7, 26), 0);
        // Title numbers beyond the level's file read as none.
        QCOMPARE(back->titles(3, 7, 43).size(), qMin(clamped, 3));
        QCOMPARE(back->offers(3, 7, 41), clamped > 0);
        QVERIFY(!back->offers(3, 7, 0));
    }

    void centreWithoutIntermediateTitles()
    {
        // A lu3 centre whose datluggm count is 0 offers none, whatever its
        // other integers hold.
        auto t = std::make_unique<TitlesAtPlace>();
        t->entry[3][12] = {0, 41, 42, 43};
        QCOMPARE(t->count(3, 12), 0);
        QVERIFY(!t->offers(3, 12, 41));
        QCOMPARE(t->title(3, 12, 1), 0);
    }

    void shortFilesAreReported_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        QTest::newRow("datluggs missing") << "datluggs" << -1;
        QTest::newRow("datluggm one byte short") << "datluggm" << 457599;
        QTest::newRow("datlugbas one record") << "datlugbas" << 114400;
        QTest::newRow("lu3 missing") << "lu3" << -1;
        QTest::newRow("comunida missing") << "comunida" << -1;
    }
    void shortFilesAreReported()
    {
        QFETCH(QString, file);
        QFETCH(int, size);
        Fixture fx;
        if (size >= 0)
            fx.write(file, QByteArray(size, '\0'));
        QDir::setCurrent(fx.dataFolder());
        const bool loaded = file == "datluggs" ? loadDatluggs()
                            : file == "datluggm" ? loadDatluggm()
                            : file == "datlugbas" ? loadDatlugbas()
                            : file == "lu3" ? loadPlaceSet(3)
                                            : loadComunida();
        QVERIFY(!loaded);
        QCOMPARE(platform.messages, QStringList{missingFileMessage(file)});
        QVERIFY(dataStore().startupFailed);
        dataStore().startupFailed = false;
    }

    void catalanCodes()
    {
        Table60 lu4;
        PlaceCodes codes{};
        fill(lu4, {centre('2', "Alicante/Alacant  IES Jorge Juan", 'X'), centre('A', "Barcelona         Eixample          IES Goya", '2'),
                   centre('5', "Badalona          IES Miró", 'D'), centre('6', "Girona            IES Alba", 'N')});
        codeCatalanPlaces(lu4, codes);
        QVERIFY(codes[1].isEmpty()); // before the first Catalan line
        QCOMPARE(lu4.text(1).mid(44, 1), QStringLiteral("X"));
        QCOMPARE(codes[2].str(), QStringLiteral("52")); // A became 5
        QCOMPARE(lu4.text(2).left(1), QStringLiteral("5"));
        QCOMPARE(codes[3].str(), QStringLiteral("5D"));
        QCOMPARE(codes[4].str(), QStringLiteral("6N"));
        for (int i = 2; i <= 4; ++i) {
            QCOMPARE(lu4.text(i).mid(44, 1), QStringLiteral(" ")); // column 45 blanked
            QCOMPARE(lu4.text(i).mid(45, 9), QStringLiteral("931234567"));
        }
    }

    void madridCodes()
    {
        const QStringList lines{centre('E', "Palma             IES Ramón Llull", 'Q'), centre('8', "Móstoles          IES Goya", '2'),
                                centre('H', "Madrid            Centro            IES Sol", '1'),
                                centre('D', "Cuenca            IES Alfonso VIII", 'Z'), centre('8', "Getafe            IES Luna", '6')};
        Table60 lu2;
        PlaceCodes codes{};
        fill(lu2, lines);
        codeMadridPlaces(lu2, codes);
        QVERIFY(codes[1].isEmpty());
        QCOMPARE(codes[2].str(), QStringLiteral("82"));
        QCOMPARE(codes[3].str(), QStringLiteral("81"));
        QCOMPARE(lu2.text(3).left(1), QStringLiteral("8")); // H became 8
        QVERIFY(codes[4].isEmpty()); // the first D line ends the block
        QVERIFY(codes[5].isEmpty());
        QCOMPARE(lu2.text(4).mid(44, 1), QStringLiteral("Z"));
        QCOMPARE(lu2.text(5).mid(44, 1), QStringLiteral("6"));

        // The basic screen's copy keeps its letters and blanks only column 45.
        Table60 basic;
        fill(basic, lines);
        blankMadridZoneColumn(basic);
        QCOMPARE(basic.text(3).left(1), QStringLiteral("H"));
        QCOMPARE(basic.text(2).mid(44, 1), QStringLiteral(" "));
        QCOMPARE(basic.text(3).mid(44, 1), QStringLiteral(" "));
        QCOMPARE(basic.text(1).mid(44, 1), QStringLiteral("Q"));
        QCOMPARE(basic.text(4).mid(44, 1), QStringLiteral("Z"));
    }

    // The code is the letter and the whole character of column 45, also when
    // that character takes two bytes.
    void codeOfAnAccentedColumn()
    {
        Table60 lu4, lu2;
        PlaceCodes comarcas{}, zones{};
        fill(lu4, {centre('5', "Lleida            IES Màrius Torres", QChar(0xE0))});
        codeCatalanPlaces(lu4, comarcas);
        QCOMPARE(comarcas[1].str(), QStringLiteral("5\u00E0"));
        QCOMPARE(lu4.text(1).mid(44, 10), QStringLiteral(" 931234567"));
        fill(lu2, {centre('H', "Madrid            IES Cervantes", QChar(0xD1)), centre('D', "Cuenca            IES Pedro Mercedes")});
        codeMadridPlaces(lu2, zones);
        QCOMPARE(zones[1].str(), QStringLiteral("8\u00D1"));
        QVERIFY(zones[2].isEmpty());
    }

    void noCodedLinesLeaveEveryCodeEmpty()
    {
        Table60 lu4, lu2;
        PlaceCodes codes{};
        fill(lu4, {centre('2', "Elche/Elx         IES Sorolla", 'X')});
        codeCatalanPlaces(lu4, codes);
        QVERIFY(codes[1].isEmpty());
        fill(lu2, {centre('D', "Cuenca            IES Alfonso VIII", 'Z')});
        codeMadridPlaces(lu2, codes);
        QVERIFY(codes[1].isEmpty());
        QCOMPARE(lu2.text(1).mid(44, 1), QStringLiteral("Z"));
    }

    void provinceCodeTable()
    {
        // Every entry, 2 to 65, in order: data set digit and province letter.
        const QByteArrayList entries = QByteArray(
            "37 38 39 3A 3B 3C 3G 3D 3E 3F 16 1I 1J 1K 11 2E 36 3J 14 21 24 2D 26 27 12 13 17 1A 1D 1E 1F 1G "
            "1H 45 4A 46 47 48 49 2K 2L 15 18 19 1B 2J 28 2H 29 2A 2B 2C 33 2I 42 43 41 44 22 25 23 2G 31 32")
                                           .split(' ');
        QCOMPARE(entries.size(), lastProvinceEntry - firstProvinceEntry + 1);
        for (int e = firstProvinceEntry; e <= lastProvinceEntry; ++e)
            QCOMPARE(provinceCodeEntry(e), entries.at(e - firstProvinceEntry));
        QVERIFY(provinceCodeEntry(1).isEmpty());
        QVERIFY(provinceCodeEntry(66).isEmpty());
        QVERIFY(isLongKeyProvince("45"));
        QVERIFY(isLongKeyProvince("2H"));
        QVERIFY(!isLongKeyProvince("28"));
    }

    void communityLines()
    {
        Table60 comunida;
        fill(comunida, {"01Andalucía", "11Aragón", "xxAsturias", "25Ávila", "02Huesca"});
        QCOMPARE(communityBase(comunida, 2), 11);
        QCOMPARE(communityBase(comunida, 3), 0); // not a number
        QCOMPARE(communityOfProvinceLine(comunida, 5), 2);
        QCOMPARE(communityOfProvinceLine(comunida, 4), 0); // no community 25
        QCOMPARE(communityOfProvinceLine(comunida, 9), 0); // beyond the file
    }
    // Arbitrary bytes never make a reader write outside its table: counts stay
    // within the capacities and the rewrite keeps every line in its slot.
    void arbitraryBytes()
    {
        QRandomGenerator random(20152016);
        auto titles = std::make_unique<TitlesAtPlace>();
        auto higher = std::make_unique<HigherTitleRows>();
        auto file = std::make_unique<TitleFile>();
        auto lu = std::make_unique<Table60>();
        auto certifica = std::make_unique<Table60>();
        auto certificah = std::make_unique<Table90>();
        PlaceCodes codes{};
        BasicGroups groups;
        CertificateHeads heads;
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes(int(random.bounded(round % 3 == 0 ? 460000 : 4000)), '\0');
            for (char &c : bytes) {
                // Mostly line text with many line ends, dashes and letters.
                const quint32 r = random.bounded(256);
                c = r < 20 ? '\n' : r < 30 ? '-' : r < 40 ? '|' : r < 50 ? 'A' : r < 60 ? 'H' : r < 70 ? '8' : char(r);
            }
            fillTitlesAtPlace(bytes, *titles);
            for (int set = 1; set <= placeSets; ++set) {
                QVERIFY(titles->count(set, 1 + round % placeLines) <= titlesPerPlace);
                QVERIFY(titles->count(set, 1 + round % placeLines) >= 0);
            }
            fillTitleRows(bytes, *higher);
            fillTitleFile(bytes, *file);
            QVERIFY(file->lines.count <= Table60::capacity);
            QVERIFY(file->families.count <= Table60::capacity);
            int first = 0, last = 0;
            file->titleRange(file->families.count, &first, &last);
            QVERIFY(last <= file->lines.count);
            fillPadded(bytes, *lu, 60);
            codeCatalanPlaces(*lu, codes);
            codeMadridPlaces(*lu, codes);
            blankMadridZoneColumn(*lu);
            renumberBasicTitles(*lu, groups);
            QVERIFY(lu->count >= 0);
            fillPadded(bytes, *certifica, 60);
            fillRaw(bytes, *certificah);
            renumberCertificates(*certifica, *certificah, heads);
            QVERIFY(certificah->count <= Table90::capacity);
            const QList<StatisticsTitle> stats = readStatisticsTitles(bytes);
            QVERIFY(stats.isEmpty() || stats.last().familyGroup <= stats.size());
            std::array<QString, 27> names{};
            QVERIFY(readStatisticsFamilyNames(bytes, names) <= familyCount);
            readFamilyStatistics(bytes);
        }
    }
};

QTEST_GUILESS_MAIN(Places)
#include "tst_places.moc"
