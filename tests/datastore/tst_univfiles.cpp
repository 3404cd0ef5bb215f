// The university-degree files: every reader against its writer, the edge
// cases of the double degrees, the specific names and the descriptions, and
// broken folders that must give a message, never a crash.

#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "state.h"
#include "univfiles.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

using namespace sendera;
using namespace sendera::test;

namespace {

TitleRecords &emptyRecords()
{
    static auto *r = new TitleRecords();
    *r = TitleRecords();
    return *r;
}

// A data folder with every university file the degrees screen loads.
// The degrees screen's load list: its language files, then its common files.
bool loadDegreesScreen()
{
    const bool language = loadDegreesLanguageFiles();
    return loadDegreesCommonFiles() && language;
}

// The degrees screen's files, with university files the tests look into.
void writeUniversityFiles(Fixture &fx)
{
    fx.writeDegreesFiles();
    fx.writeLines("cas/materiasp", {"Matemáticas II", "Física"});
    fx.writeLines("cas/carreran", {"Medicina", "Derecho", "Historia"});
    fx.writeLines("cas/carrenue", {"Medicina (campus de Altea)"});
    fx.writeLines("cas/carreranb", {"Derecho y Criminología"});
    fx.writeLines("cas/otros", {"Escuelas de idiomas"});
    fx.writeLines("cas/asignaot", groupedLines({{"-Escuelas", "<Nivel básico"}}, 50));
    fx.writeLines("lugar", {universityLine({13, "Universidad Complutense de Madrid", "ucm.es"}),
                            universityLine({1, "Universidad de Granada", "ugr.es"})});
    QStringList pages;
    for (int r = 1; r <= maxCommunities; ++r)
        pages << communityAddressLine(QString::number(r), QStringLiteral("educa%1.es").arg(r));
    fx.writeLines("comuint", pages);
    TitleRecords &t = emptyRecords();
    for (int n = 1; n <= 3; ++n) {
        t[size_t(n)][FieldBranch] = n == 1 ? 5 : n == 2 ? 3 : 1;
        t[size_t(n)][FieldCode] = 100 + n;
    }
    fx.write("datgrados", writeTitleRecords(t));
    const QList<QList<PlaceEntry>> places{{{1, 125, 0}, {2, 120, 1}}, {{1, 70, 0}}, {{2, 50, 0}}};
    fx.write("datcarn", writePlaces(places));
    fx.write("datcarnue", writeSpecificNamePlaces(places));
    fx.writeLines("dobles", doubleDegreeLines({{13, "Universidad Complutense de Madrid", {{102, 103, "7,5"}}},
                                               {1, "Universidad de Granada", {}}}));
}

} // namespace

class UnivFiles : public QObject {
    Q_OBJECT

    FakePlatform platform;

private slots:
    void init()
    {
        platform.messages.clear();
        dataStore().languageFolder = QStringLiteral("cas/");
    }

    // ---- round trips ----

    void universitiesRoundTrip()
    {
        const QString longAddress = QStringLiteral("portal.ejemplo-universidad.es/") + QString(66, QLatin1Char('x'));
        QCOMPARE(longAddress.size(), 96);
        const QList<UniversityRecord> records{{1, "Universidad de Córdoba", "uco.es"},
                                              {13, "Universidad Politécnica de Madrid", longAddress}};
        UniversityData &d = universityData();
        fillUniversities(latin1Lines({universityLine(records[0]), universityLine(records[1])}), d);
        QCOMPARE(d.universityCount, 2);
        for (int u = 1; u <= 2; ++u) {
            QCOMPARE(d.universityCommunity[size_t(u)], records[u - 1].community);
            QCOMPARE(d.universityName.text(u).trimmed(), records[u - 1].name);
            // The address keeps all its bytes, also beyond 60.
            QCOMPARE(d.universityAddress.text(u), records[u - 1].address);
        }
    }

    void communityPagesKeepTheWholeAddress()
    {
        const QString address = QStringLiteral("www.educacion.ejemplo.es/") + QString(70, QLatin1Char('p'));
        CommunityAddresses t;
        fillCommunityAddresses(latin1Lines({communityAddressLine("Andalucía", address), "x"}), t);
        QCOMPARE(t.count, 2);
        QCOMPARE(t.text(1), address);
        QCOMPARE(t.text(2), QString());
    }

    void titleRecordsRoundTrip()
    {
        TitleRecords &in = emptyRecords();
        for (int t = 1; t <= maxTitles; ++t)
            for (int f = 1; f <= datgradosFields; ++f)
                in[size_t(t)][size_t(f)] = (f == FieldBranch) ? 1 + t % 5 : (t * 7 + f) % 26 + (f == FieldCode ? 1 : 0);
        const QByteArray bytes = writeTitleRecords(in);
        QCOMPARE(bytes.size(), datgradosSize);
        auto out = std::make_unique<TitleRecords>();
        std::array<int, maxTitles + 1> branch{};
        fillTitleRecords(bytes, *out, branch);
        QVERIFY(*out == in);
        QCOMPARE(branch[7], in[7][FieldBranch]);
    }

    void titleFieldsOutsideTheirTableReadAsNone_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("read");
        QTest::newRow("branch 6") << int(FieldBranch) << 6 << 0;
        QTest::newRow("branch 5") << int(FieldBranch) << 5 << 5;
        QTest::newRow("negative subgroup") << int(FieldSubgroup) << -3 << 0;
        QTest::newRow("profession 251") << int(FieldProfession1) << 251 << 0;
        QTest::newRow("profession 250") << int(FieldProfession1) << 250 << 250;
        QTest::newRow("family 27") << int(FieldFamily) << 27 << 0;
        QTest::newRow("code 1000") << int(FieldCode) << 1000 << 0;
        QTest::newRow("subject 104") << int(FieldSubject1) << 104 << 0;
        QTest::newRow("general note") << int(FieldSubject1 + 1) << generalNoteSubject << generalNoteSubject;
    }
    void titleFieldsOutsideTheirTableReadAsNone()
    {
        QFETCH(int, field);
        QFETCH(int, value);
        QFETCH(int, read);
        TitleRecords &in = emptyRecords();
        in[4][size_t(field)] = value;
        auto out = std::make_unique<TitleRecords>();
        std::array<int, maxTitles + 1> branch{};
        fillTitleRecords(writeTitleRecords(in), *out, branch);
        QCOMPARE((*out)[4][size_t(field)], read);
    }

    void placesRoundTripAndTheLastPairStays()
    {
        QList<QList<PlaceEntry>> first, second;
        for (int t = 1; t <= maxTitles; ++t) {
            QList<PlaceEntry> a, b;
            for (int j = 0; j < t % 7; ++j) {
                a.append({j + 1, 50 + j * 10, 0});
                b.append({j + 3, 135 - j, 0});
            }
            first.append(a);
            second.append(b);
        }
        UniversityData &d = universityData();
        fillPlacePairs(writePlaces(first) + writePlaces(second), d.placeUniversity, d.placeMark);
        for (int t = 1; t <= maxTitles; ++t) {
            QCOMPARE(d.placeUniversity[size_t(t)].size(), int(second[t - 1].size()));
            for (int j = 1; j <= d.placeUniversity[size_t(t)].size(); ++j) {
                QCOMPARE(d.placeUniversity[size_t(t)].at(j), second[t - 1][j - 1].university);
                QCOMPARE(d.placeMark[size_t(t)].at(j), second[t - 1][j - 1].mark);
            }
        }
    }

    void aPlaceLengthBeyondItsRoomIsClamped()
    {
        QByteArray bytes = writePlaces({{{1, 80, 0}}});
        bytes[0] = char(255); // title 1 claims 255 places
        UniversityData &d = universityData();
        fillPlacePairs(bytes, d.placeUniversity, d.placeMark);
        QCOMPARE(d.placeUniversity[1].size(), maxPlacesPerTitle);
        QCOMPARE(d.placeUniversity[1].at(1), 1);
        QCOMPARE(d.placeUniversity[1].at(101), 0);
    }

    // Marks and specific names are the bytes of the first record's places,
    // whatever the second record's own length byte says.
    void secondRecordIsReadByTheFirstsLength()
    {
        const QList<QList<PlaceEntry>> places{{{1, 90, 3}, {2, 80, 0}, {5, 70, 3}}};
        QByteArray marks = writePlaces(places); // one pair: universities, then marks
        QCOMPARE(marks.size(), placePairSize);
        marks[placeRecordSize] = char(0); // the mark string's length byte left at 0
        UniversityData &d = universityData();
        fillPlacePairs(marks, d.placeUniversity, d.placeMark);
        QByteArray names = writeSpecificNamePlaces(places);
        names[placeRecordSize] = char(0);
        fillPlacePairs(names, *std::make_unique<PlaceRecord>(), d.placeName);
        deriveSpecificNames(d);
        QCOMPARE(d.placeUniversity[1].size(), 3);
        QCOMPARE(d.placeMark[1].at(1), 90);
        QCOMPARE(d.placeMark[1].at(3), 70);
        QCOMPARE(d.specificNameCount[1], 1);
        QCOMPARE(d.specificName[1][1], 3);
    }

    void groupedDescriptionsKeepAllFiftyGroups()
    {
        QList<QStringList> groups;
        for (int g = 1; g <= 50; ++g)
            groups.append({QStringLiteral("Estudio %1").arg(g), QStringLiteral("<línea")});
        auto t = std::make_unique<Groups50>();
        fillGrouped(latin1Lines(groupedLines(groups, 50)), *t, 51, groupedWorkingLines50);
        QCOMPARE(t->count, 50);
        QCOMPARE(t->text(50, 1).trimmed(), QStringLiteral("Estudio 50"));
        QCOMPARE(t->text(7, 2).trimmed(), QStringLiteral("<línea"));
    }

    void subjectsAreConvertedAndCutAt70Bytes()
    {
        auto t = std::make_unique<SubjectTable>();
        fillSubjects(latin1Lines({"Química", QString(80, QLatin1Char('m'))}), *t);
        QCOMPARE(t->count, 2);
        QCOMPARE(t->text(1), QStringLiteral("Química"));
        QCOMPARE(t->bytes(2).size(), 70);
    }

    // ---- specific names ----

    void specificNamesAreDistinctWithinThePlacesOfTheTitle()
    {
        UniversityData &d = universityData();
        QList<PlaceEntry> title1{{1, 50, 4}, {2, 50, 4}, {3, 50, 0}, {4, 50, 4}, {5, 50, 2}};
        QList<PlaceEntry> title2;
        for (int j = 1; j <= 14; ++j)
            title2.append({j, 60, j}); // 14 different names: only 10 kept
        QList<PlaceEntry> title3{{1, 60, 201}, {2, 60, 200}}; // 201 is beyond carrenue
        const QList<QList<PlaceEntry>> places{title1, title2, title3};
        fillPlacePairs(writePlaces(places), d.placeUniversity, d.placeMark);
        QByteArray names = writeSpecificNamePlaces(places);
        // Title 1's name string is longer than its places: byte 6 is not read.
        names[placeRecordSize] = char(6);
        names[placeRecordSize + 6] = char(9);
        fillPlacePairs(names, *std::make_unique<PlaceRecord>(), d.placeName);
        deriveSpecificNames(d);
        QCOMPARE(d.specificNameCount[1], 2);
        QCOMPARE(d.specificName[1][1], 4);
        QCOMPARE(d.specificName[1][2], 2);
        QCOMPARE(d.specificNameCount[2], maxSpecificNames);
        QCOMPARE(d.specificNameCount[3], 1);
        QCOMPARE(d.specificName[3][1], 200);
    }

    // ---- double degrees ----

    void doubleDegreesRoundTrip()
    {
        TitleRecords &t = emptyRecords();
        t[1][FieldCode] = 7;
        t[2][FieldCode] = 42;
        t[3][FieldCode] = 123;
        const QList<DoubleGroupRecord> groups{{13, "Universidad Complutense de Madrid", {{7, 42, "12,5"}, {123, 7, ""}}},
                                              {1, "Universidad de Granada", {}},
                                              {16, "Universitat de València", {{42, 999, "9,8"}}}};
        auto d = std::make_unique<DoubleDegrees>();
        QCOMPARE(fillDoubleDegrees(latin1Lines(doubleDegreeLines(groups)), *d, t, 3), 0);
        QCOMPARE(d->count, 3);
        QCOMPARE(d->group[1].number, 13);
        QCOMPARE(d->group[1].name.str().trimmed(), QStringLiteral("Universidad Complutense de Madrid"));
        QCOMPARE(d->group[1].pairCount, 2);
        QCOMPARE(d->group[1].pair[1].firstTitle, 1);
        QCOMPARE(d->group[1].pair[1].secondTitle, 2);
        QCOMPARE(d->group[1].pair[1].note.str(), QStringLiteral("12,5"));
        QCOMPARE(d->group[1].pair[2].firstTitle, 3);
        QCOMPARE(d->group[1].pair[2].note.str(), QStringLiteral(" -  "));
        QCOMPARE(d->group[2].pairCount, 0);
        QCOMPARE(d->group[3].pair[1].secondTitle, 0); // code 999 names no title
    }

    void doubleDegreeLineKinds_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("badCodes");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("pairs");      // of the last group
        QTest::addColumn<int>("firstTitle"); // of its first pair
        QTest::addColumn<int>("secondTitle");
        QTest::newRow("x12 keeps no first title") << QStringList{"13Madrid", "--  x12007 8,5"} << 1 << 1 << 1 << 0 << 1;
        QTest::newRow("both codes bad") << QStringList{"13Madrid", "--  abcdef"} << 2 << 1 << 1 << 0 << 0;
        QTest::newRow("pair before any group") << QStringList{"--  007007", "01Granada"} << 0 << 1 << 0 << 0 << 0;
        QTest::newRow("number outside 1-99 ignored") << QStringList{"01Granada", "00Nada", "--  007007"} << 0 << 1 << 1 << 1 << 1;
        QTest::newRow("blank group column is a pair") << QStringList{"01Granada", "    007007"} << 0 << 1 << 1 << 1 << 1;
    }
    void doubleDegreeLineKinds()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, badCodes);
        QFETCH(int, groups);
        QFETCH(int, pairs);
        QFETCH(int, firstTitle);
        QFETCH(int, secondTitle);
        TitleRecords &t = emptyRecords();
        t[1][FieldCode] = 7;
        auto d = std::make_unique<DoubleDegrees>();
        QCOMPARE(fillDoubleDegrees(latin1Lines(lines), *d, t, 1), badCodes);
        QCOMPARE(d->count, groups);
        const DoubleGroup &g = d->group[size_t(groups)];
        QCOMPARE(g.pairCount, pairs);
        QCOMPARE(g.pair[1].firstTitle, firstTitle);
        QCOMPARE(g.pair[1].secondTitle, secondTitle);
    }

    void aGroupKeepsFiftyPairs()
    {
        QStringList lines{"01Granada"};
        for (int k = 0; k < 60; ++k)
            lines << QStringLiteral("--  007007%1").arg(k);
        auto d = std::make_unique<DoubleDegrees>();
        TitleRecords &t = emptyRecords();
        fillDoubleDegrees(latin1Lines(lines), *d, t, 0);
        QCOMPARE(d->group[1].pairCount, maxDoublePairs);
    }

    // A file full of bad codes shows its message once, and every good pair
    // is still read.
    void aStormOfBadCodesShowsOneMessage()
    {
        Fixture fx;
        QDir::setCurrent(fx.dataFolder());
        UniversityData &d = universityData();
        d.title[1][FieldCode] = 7;
        d.title[2][FieldCode] = 12;
        d.carreran.count = 2;
        QStringList lines;
        int bad = 0;
        for (int g = 1; g <= 20; ++g) {
            lines << QStringLiteral("%1Grupo %1").arg(g, 2, 10, QLatin1Char('0'));
            for (int k = 0; k < 34 && bad < 661; ++k, ++bad)
                lines << QStringLiteral("--  007x12"); // one bad code a line
            lines << QStringLiteral("--  007012");
        }
        fx.writeLines("dobles", lines);
        QVERIFY(loadDoubleDegrees());
        QCOMPARE(platform.messages, QStringList{QStringLiteral("ERROR en fichero de dobles")});
        QCOMPARE(d.dobles.count, 20);
        for (int g = 1; g <= 20; ++g) {
            const DoubleGroup &group = d.dobles.group[size_t(g)];
            QCOMPARE(group.pairCount, g < 20 ? 35 : 661 - 19 * 34 + 1);
            const DoublePair &good = group.pair[size_t(group.pairCount)];
            QCOMPARE(good.firstTitle, 1);
            QCOMPARE(good.secondTitle, 2);
        }
        QCOMPARE(d.dobles.path.str(), QStringLiteral("dobles"));
    }

    // ---- descriptions ----

    void descriptionsRoundTrip()
    {
        const QList<DescriptionRecord> sections{{7, "Medicina", {"Se estudia anatomía.", "", "Salidas: hospitales."}},
                                                {42, "Derecho", {"Se estudia derecho civil."}},
                                                {123, "Historia", {"Se estudia historia."}}};
        const QByteArrayList lines = latin1Lines(descriptionLines(sections)).split('\n');
        for (const DescriptionRecord &s : sections) {
            QStringList page;
            QVERIFY(findDescription(lines, s.code, &page));
            QCOMPARE(page, s.lines);
        }
    }

    void descriptionEdges_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("page");
        const QStringList file{"<< 17", "Otra", "texto de 17", "<<  7", "Título", "uno", "dos", "<<  8", "Último", "sin fin"};
        QTest::newRow("code 7 is found by two blanks") << file << 7 << QStringList{"uno", "dos"};
        QTest::newRow("code 17") << file << 17 << QStringList{"texto de 17"};
        QTest::newRow("no marker: empty") << file << 9 << QStringList();
        QTest::newRow("last section has no end: empty") << file << 8 << QStringList();
        QTest::newRow("code 0: empty") << file << 0 << QStringList();
    }
    void descriptionEdges()
    {
        QFETCH(QStringList, file);
        QFETCH(int, code);
        QFETCH(QStringList, page);
        QStringList found;
        findDescription(latin1Lines(file).split('\n'), code, &found);
        QCOMPARE(found, page);
    }

    void aTitleWithoutDescriptionShowsNoMessage()
    {
        Fixture fx;
        QDir::setCurrent(fx.dataFolder());
        writeUniversityFiles(fx);
        fx.writeLines("grados.txt", {"<<101", "Medicina", "Se estudia anatomía.", "<<<"});
        QVERIFY(loadDegreesScreen());
        QCOMPARE(titleDescription(1), QStringList{"Se estudia anatomía."}); // the common copy
        QCOMPARE(titleDescription(2), QStringList());
        fx.writeLines("cas/grados.txt", {"<<102", "Derecho", "Se estudia derecho.", "<<<"});
        QCOMPARE(titleDescription(2), QStringList{"Se estudia derecho."}); // the language copy first
        QCOMPARE(titleDescription(1), QStringList());
        QVERIFY(platform.messages.isEmpty());
    }

    // ---- the shared artistic table ----

    void theArtTableHoldsTheLastArtWithItsCount()
    {
        Fixture fx;
        QDir::setCurrent(fx.dataFolder());
        fx.writeLines("cas/musica", {"-Música", "f1", "Composición", "Dirección", "f2", "lugar"});
        fx.writeLines("cas/danza", {"-Danza", "f1", "Pedagogía", "f2"});
        QVERIFY(loadArtFile(ArtKind::Music));
        QCOMPARE(universityData().artTable.count, 6);
        QVERIFY(loadArtFile(ArtKind::Dance));
        const UniversityData &d = universityData();
        QCOMPARE(d.artKind, ArtKind::Dance);
        QCOMPARE(d.artTable.count, 4);
        QCOMPARE(d.artTable.text(1).trimmed(), QStringLiteral("-Danza"));
        QCOMPARE(d.artTable.text(2).trimmed(), QStringLiteral("f1"));
    }

    void aMissingArtFileIsReportedWithoutEndingTheProgram()
    {
        Fixture fx;
        QDir::setCurrent(fx.dataFolder());
        fx.writeLines("cas/danza", {"-Danza", "f1", "Pedagogía", "f2"});
        QVERIFY(loadArtFile(ArtKind::Dance));
        QVERIFY(!loadArtFile(ArtKind::Drama));
        QCOMPARE(platform.messages, QStringList{missingFileMessage("cas/dramatico")});
        QVERIFY(!dataStore().startupFailed);
        QCOMPARE(universityData().artKind, ArtKind::Dance); // the table still holds dance
        QVERIFY(!loadMasters());
        QVERIFY(!loadDescriptions()); // neither the language copy nor the common one
        QCOMPARE(platform.messages.mid(1), (QStringList{missingFileMessage("cas/master.txt"), missingFileMessage("grados.txt")}));
        QVERIFY(!dataStore().startupFailed);
    }

    void artLinesAreCutAt60Bytes()
    {
        Fixture fx;
        QDir::setCurrent(fx.dataFolder());
        fx.writeLines("cas/artesplas", {QString(80, QLatin1Char('a'))});
        QVERIFY(loadArtFile(ArtKind::PlasticArts));
        QCOMPARE(universityData().artTable.bytes(1).size(), 60);
    }

    // Arbitrary bytes, of the sizes the binary layouts have and others, never
    // take a reader outside its tables.
    void readersSurviveArbitraryBytes()
    {
        QRandomGenerator random(1516);
        UniversityData &d = universityData();
        auto doubles = std::make_unique<DoubleDegrees>();
        auto subjects = std::make_unique<SubjectTable>();
        auto pages = std::make_unique<CommunityAddresses>();
        const int sizes[] = {0, 1, 57, 4000, datgradosSize, placePairSize, placePairSize + 3, 3 * placePairSize};
        for (int round = 0; round < 40; ++round) {
            for (int size : sizes) {
                QByteArray bytes(size, Qt::Uninitialized);
                for (char &c : bytes) // mostly text-like, with line ends and high bytes
                    c = char(random.bounded(4) == 0 ? random.bounded(256) : " 0123456789x-<\n\r"[random.bounded(17)]);
                fillTitleRecords(bytes, d.title, d.titleBranch);
                fillPlacePairs(bytes, d.placeUniversity, d.placeMark);
                fillPlacePairs(bytes, d.placeUniversity, d.placeName);
                deriveSpecificNames(d);
                fillUniversities(bytes, d);
                fillCommunityAddresses(bytes, *pages);
                fillSubjects(bytes, *subjects);
                fillDoubleDegrees(bytes, *doubles, d.title, maxTitles + 50);
                QStringList page;
                findDescription(bytes.split('\n'), 1 + round, &page);
            }
        }
        for (int t = 1; t <= maxTitles; ++t) {
            QVERIFY(d.placeUniversity[size_t(t)].size() <= maxPlacesPerTitle);
            QVERIFY(d.specificNameCount[size_t(t)] <= maxSpecificNames);
            QVERIFY(d.titleBranch[size_t(t)] >= 0 && d.titleBranch[size_t(t)] <= 5);
        }
        QVERIFY(d.universityCount <= maxUniversities);
        QVERIFY(doubles->count <= maxDoubleGroups);
    }

    // ---- the degrees screen's load list on whole and broken folders ----

    void aCompleteFolderLoadsWithoutMessage()
    {
        Fixture fx;
        QDir::setCurrent(fx.dataFolder());
        writeUniversityFiles(fx);
        QVERIFY(loadDegreesScreen());
        QVERIFY2(platform.messages.isEmpty(), qPrintable(platform.messages.join('\n')));
        const UniversityData &d = universityData();
        QCOMPARE(d.carreran.count, 3);
        QCOMPARE(d.carreran.text(0), QStringLiteral("cas/carreran"));
        QCOMPARE(d.universityCount, 2);
        QCOMPARE(d.communityAddress.count, maxCommunities);
        QCOMPARE(d.titleBranch[1], 5);
        QCOMPARE(d.placeMark[1].at(1), 125);
        QCOMPARE(d.specificNameCount[1], 1);
        QCOMPARE(d.dobles.count, 2);
        QCOMPARE(d.dobles.group[1].pair[1].firstTitle, 2);
        QCOMPARE(d.dobles.group[1].pair[1].secondTitle, 3);
        QCOMPARE(d.asignaot.text(1, 2).trimmed(), QStringLiteral("<Nivel básico"));
    }

    void brokenFolders_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("keepBytes"); // -1: remove the file
        QTest::newRow("materiasp missing") << "cas/materiasp" << -1;
        QTest::newRow("carreran missing") << "cas/carreran" << -1;
        QTest::newRow("carrenue missing") << "cas/carrenue" << -1;
        QTest::newRow("carreranb missing") << "cas/carreranb" << -1;
        QTest::newRow("otros missing") << "cas/otros" << -1;
        QTest::newRow("asignaot missing") << "cas/asignaot" << -1;
        QTest::newRow("lugar missing") << "lugar" << -1;
        QTest::newRow("comuint missing") << "comuint" << -1;
        QTest::newRow("datcarn missing") << "datcarn" << -1;
        QTest::newRow("datcarn one record short") << "datcarn" << placePairSize - 1;
        QTest::newRow("datcarnue missing") << "datcarnue" << -1;
        QTest::newRow("datgrados missing") << "datgrados" << -1;
        QTest::newRow("datgrados truncated") << "datgrados" << 19000;
        QTest::newRow("dobles missing") << "dobles" << -1;
    }
    void brokenFolders()
    {
        QFETCH(QString, file);
        QFETCH(int, keepBytes);
        Fixture fx;
        QDir::setCurrent(fx.dataFolder());
        writeUniversityFiles(fx);
        if (keepBytes < 0) {
            fx.remove(file);
        } else {
            QFile f(fx.path(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll().left(keepBytes);
            f.close();
            fx.write(file, bytes);
        }
        dataStore().startupFailed = false;
        QVERIFY(!loadDegreesScreen());
        QCOMPARE(platform.messages, QStringList{missingFileMessage(file)});
        QVERIFY(dataStore().startupFailed);
        dataStore().startupFailed = false;
    }

    void theCommonFilesWaitForTheLanguageFiles()
    {
        Fixture fx;
        QDir::setCurrent(fx.dataFolder());
        writeUniversityFiles(fx);
        fx.remove("cas/carreran");
        fx.remove("lugar");
        dataStore().startupFailed = false;
        QVERIFY(!loadDegreesScreen());
        // Only the language file is reported: the common ones are not read.
        QCOMPARE(platform.messages, QStringList{missingFileMessage("cas/carreran")});
        dataStore().startupFailed = false;
    }
};

QTEST_GUILESS_MAIN(UnivFiles)
#include "tst_univfiles.moc"
