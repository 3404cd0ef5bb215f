// The guidance files: every reader against its writer, the readings that
// differ by screen, "datgrub" and its limits, and the reports of missing or
// short files.

#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "guidefiles.h"
#include "questionnaireloads.h"
#include "screenloads.h"
#include "state.h"

#include <QDir>
#include <QTest>

using namespace sendera;
using namespace sendera::test;

namespace {
// Latin-1 gives every character one byte, so an accented letter takes a single column in these
// fixed-column lines.
QByteArray latin1(const QStringList &lines) { return guideLatin1Lines(lines); }

QStringList numberedLines(int n, const QString &prefix)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("%1 %2").arg(prefix).arg(i);
    return lines;
}
} // namespace

// The tests up to the loading section fill tables straight from bytes. The loading tests go
// through real files in a temporary folder and check the shared guidance data and the messages the
// fake platform collects.
class GuideFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<ProfessionTable> professions = allocateTable<ProfessionTable>();

private slots:
    // Qt Test calls this before every test function and every data row, so entries of one row
    // cannot satisfy the checks of the next.
    void init()
    {
        *professions = ProfessionTable();
        // The loading tests leave this flag set, and a set flag can stop later loads before they
        // read anything.
        dataStore().startupFailed = false;
        dataStore().languageFolder = QStringLiteral("cas/");
    }

    // ---- profesio ----

    void professionsRoundTrip_data()
    {
        QTest::addColumn<QString>("code1");
        QTest::addColumn<QString>("code2");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("statement1");
        QTest::addColumn<int>("statement2");
        QTest::newRow("two codes, two statements") << "SANI" << "CUID" << "Enfermero/a" << 19 << 22;
        QTest::newRow("accented name") << "INVE" << "NATU" << "Biólogo/a" << 3 << 55;
        QTest::newRow("no second code") << "CONS" << "" << "Fontanero/a" << 11 << 0;
        QTest::newRow("no statements") << "ARTE" << "PROY" << "Diseñador/a de interiores" << 0 << 0;
        // A name that fills its forty columns touches the number behind it, and 999 is the largest
        // number of three digits, so a column wrong by one would show here.
        QTest::newRow("forty-character name") << "MECA" << "SEGU" << QString(40, QLatin1Char('x')) << 999 << 1;
    }

    // The record under test is the second line, so it must land in item 2 whatever the first line
    // holds. The second code and the name are trimmed before comparing because the table keeps
    // them padded with blanks.
    void professionsRoundTrip()
    {
        QFETCH(QString, code1);
        QFETCH(QString, code2);
        QFETCH(QString, name);
        QFETCH(int, statement1);
        QFETCH(int, statement2);
        const ProfessionRecord r{code1, code2, name, statement1, statement2};
        const QByteArray bytes = latin1({professionLine({"OTRA", "", "Primera"}), professionLine(r)});
        fillProfessions(bytes, *professions, ProfessionReading::Questionnaire);
        QCOMPARE(professions->count, 2);
        const Profession &p = professions->item[2];
        QCOMPARE(p.code1.str(), code1);
        QCOMPARE(p.code2.str().trimmed(), code2);
        QCOMPARE(p.name.str().trimmed(), name);
        QCOMPARE(p.statement1, statement1);
        QCOMPARE(p.statement2, statement2);
    }

    // The degrees screen's reading fills codes and names only; the
    // questionnaire's reading, which comes later, adds the statement numbers.
    // A statement field that is not a number is none.
    void professionReadings()
    {
        const QByteArray bytes = latin1({QStringLiteral("SANI INVE Médico/a                                 20  2"),
                                         QStringLiteral("CONS      Albañil                                  x7 -3")});
        // The degrees reading runs first, on the table init() has cleared, so the 0 found in
        // statement1 shows that this reading leaves out the 20 in the line.
        fillProfessions(bytes, *professions, ProfessionReading::Degrees);
        QCOMPARE(professions->count, 2);
        QCOMPARE(professions->item[1].name.str().trimmed(), QStringLiteral("Médico/a"));
        QCOMPARE(professions->item[1].statement1, 0);
        fillProfessions(bytes, *professions, ProfessionReading::Questionnaire);
        QCOMPARE(professions->item[1].statement1, 20);
        QCOMPARE(professions->item[1].statement2, 2);
        QCOMPARE(professions->item[2].code2.str().trimmed(), QString());
        // The field "x7" does not give 7, and "-3" gives 0 as well: a negative number counts as no
        // statement.
        QCOMPARE(professions->item[2].statement1, 0);
        QCOMPARE(professions->item[2].statement2, 0);
        // A later degrees reading leaves the numbers it does not read.
        fillProfessions(bytes, *professions, ProfessionReading::Degrees);
        QCOMPARE(professions->item[1].statement1, 20);
    }

    // There are 255 lines for 250 places. Item 250 still carries the name "250", so the five extra
    // lines are dropped and do not replace the last entry.
    void professionsBeyondCapacityAreDropped()
    {
        fillProfessions(latin1(numberedLines(maxProfessions + 5, QStringLiteral("ABCD EFGH"))), *professions,
                        ProfessionReading::Questionnaire);
        QCOMPARE(professions->count, maxProfessions);
        QCOMPARE(professions->item[maxProfessions].name.str().trimmed(), QStringLiteral("250"));
    }

    // ---- activida, fracortas, fralargas ----

    void activitiesBothReadings()
    {
        auto own = allocateTable<ActivityTable>();
        auto raw = allocateTable<Table60>();
        // The text has 64 characters. The split reading keeps 60 of them, while the raw reading
        // spends its first five bytes on "CUID " and so keeps only 55.
        const QString longText = QStringLiteral("Cuidar y atender a personas enfermas, mayores o con discapacidad");
        const QByteArray bytes = latin1({activityLine("SANI", "Curar enfermedades"), activityLine("CUID", longText)});
        fillActivities(bytes, *own);
        fillRaw(bytes, *raw);
        QCOMPARE(own->count, 2);
        QCOMPARE(own->item[1].code.str(), QStringLiteral("SANI"));
        QCOMPARE(own->item[1].name.str().trimmed(), QStringLiteral("Curar enfermedades"));
        QCOMPARE(own->item[2].name.str().trimmed(), longText.left(60)); // columns 6-65
        QCOMPARE(raw->text(2), (QStringLiteral("CUID ") + longText).left(60)); // the first 60 bytes
    }

    void shortStatementsRoundTrip()
    {
        auto t = allocateTable<ShortStatementTable>();
        // The third text is 63 characters long and must come back without its final "cut", since
        // the text column ends at 60. The second record has no second code, which reads back as
        // blanks.
        const QList<ShortStatementRecord> records{{"MECA", "CONS", "Reparar aparatos eléctricos"},
                                                  {"CUID", "", "Cuidar a personas enfermas"},
                                                  {"ARTE", "INFO", QString(60, QLatin1Char('a')) + "cut"}};
        QStringList lines;
        for (const ShortStatementRecord &r : records)
            lines << shortStatementLine(r);
        fillShortStatements(latin1(lines), *t);
        QCOMPARE(t->count, 3);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(t->item[i].codeA.str(), records[i - 1].codeA);
            QCOMPARE(t->item[i].codeB.str().trimmed(), records[i - 1].codeB);
            QCOMPARE(t->item[i].text.str().trimmed(), records[i - 1].text.left(60));
        }
    }

    void longStatementsRoundTrip()
    {
        auto t = allocateTable<LongStatementTable>();
        // At 73 characters this is longer than the 60 a short statement keeps, and it must come
        // back whole.
        const QString text = QStringLiteral("Me gustaría trabajar en un hospital, atendiendo y cuidando a las personas");
        fillLongStatements(latin1({longStatementLine({text, {"SANI", "CUID"}}),
                                   longStatementLine({"Tres", {"INVE", "CALC", "PROY", "NATU"}})}),
                           *t);
        QCOMPARE(t->count, 2);
        QCOMPARE(t->item[1].text.str().trimmed(), text);
        QCOMPARE(t->item[1].code(1), QStringLiteral("SANI"));
        QCOMPARE(t->item[1].code(2), QStringLiteral("CUID"));
        QCOMPARE(t->item[1].code(3), QString()); // blank codes are none
        QCOMPARE(t->item[2].code(4), QStringLiteral("NATU"));
        // Asking for a code past the fourth gives an empty string, as a blank code does, so a
        // caller can stop at the first empty one.
        QCOMPARE(t->item[2].code(5), QString());
    }

    // ---- datgrub ----

    void itineraryGroupsRoundTrip()
    {
        // The array counts records from 0 but groups from 1, while members() counts both from 1:
        // records[2][13] is read back as members(3, 13).
        std::array<GroupMembers, 3> records;
        records[0][1] = {1, 2, 3, 7};
        records[1][12] = {36};
        records[2][14] = {1, 2, 3};
        records[2][13] = {200, 255};
        QList<int> fifty;
        for (int i = 1; i <= 50; ++i)
            fifty << i;
        // Fifty members is the most a group holds, so this one fills its string completely.
        records[2][20] = fifty;
        const QByteArray bytes = writeItineraryGroups(records);
        QCOMPARE(bytes.size(), datgrubSize);
        ItineraryGroups groups;
        QVERIFY(fillItineraryGroups(bytes, groups));
        for (int r = 1; r <= 3; ++r)
            for (int g = 1; g <= datgrubGroups; ++g) {
                // Groups that were given no members are compared too, which would show a member
                // written into a neighbouring group.
                const QList<int> &expected = records[size_t(r - 1)][size_t(g)];
                const NumberList &got = groups.members(r, g);
                QCOMPARE(got.size(), int(expected.size()));
                for (int j = 1; j <= got.size(); ++j)
                    QCOMPARE(got.at(j), expected[j - 1]);
            }
        QCOMPARE(groups.members(3, 13).at(2), 255); // bytes, never text
        QCOMPARE(groups.members(4, 1).size(), 0);   // out of the table: none
        QCOMPARE(groups.members(1, 21).size(), 0);
    }

    // A group is stored as a length byte followed by its members, so bytes[0] is the length and
    // bytes[1] to bytes[50] are the members. The length of 200 must be read as 50, and member 51
    // as 0.
    void itineraryGroupLengthAboveFiftyIsClamped()
    {
        QByteArray bytes = writeItineraryGroups({});
        bytes[0] = char(200); // record 1, group 1
        for (int j = 1; j <= 50; ++j)
            bytes[j] = char(j);
        ItineraryGroups groups;
        QVERIFY(fillItineraryGroups(bytes, groups));
        QCOMPARE(groups.members(1, 1).size(), 50);
        QCOMPARE(groups.members(1, 1).at(50), 50);
        QCOMPARE(groups.members(1, 1).at(51), 0);
        QCOMPARE(groups.members(1, 2).size(), 0); // the next string is untouched
    }

    void itineraryGroupsKeepTheLastCompleteTriple()
    {
        std::array<GroupMembers, 3> first, second;
        first[0][1] = {1};
        second[0][1] = {9, 8};
        // Two full triples and 1000 bytes that do not make a third. The second triple wins with
        // {9, 8}, and the rest is ignored although its bytes are not zero.
        QByteArray bytes = writeItineraryGroups(first) + writeItineraryGroups(second) + QByteArray(1000, '\x05');
        ItineraryGroups groups;
        QVERIFY(fillItineraryGroups(bytes, groups));
        QCOMPARE(groups.members(1, 1).size(), 2);
        QCOMPARE(groups.members(1, 1).at(1), 9);
        // One byte less than a triple leaves no complete one, so the filling returns false and the
        // 9 from before stays.
        QVERIFY(!fillItineraryGroups(bytes.left(datgrubSize - 1), groups));
        QCOMPARE(groups.members(1, 1).at(1), 9); // a short file leaves the table as it was
    }

    // ---- itinerar, cuesgm ----

    // The degrees screen keeps twelve itineraries, yet the lines after them
    // stay for the ESO questionnaire's results.
    void itinerariesForDegreesCountTwelve()
    {
        auto t = allocateTable<Table60>();
        fillDegreesItineraries(latin1(numberedLines(52, QStringLiteral("Línea"))), *t);
        QCOMPARE(t->count, 12);
        QCOMPARE(t->text(13).trimmed(), QStringLiteral("Línea 13"));
        QCOMPARE(t->text(52).trimmed(), QStringLiteral("Línea 52"));
        QCOMPARE(t->bytes(1).size(), 60); // 60 characters cut to the 60-byte slot
        // This reading keeps 54 characters of a line, so seventy come back as 54. It also sets the
        // count anew, from 12 to 1.
        fillItineraryTexts(latin1({QString(70, QLatin1Char('i'))}), *t);
        QCOMPARE(t->count, 1);
        QCOMPARE(t->text(1), QString(54, QLatin1Char('i')));
    }

    // The first eleven lines are statements and do not count: 71 lines give 71 - 11 = 60 items.
    // With eleven lines or fewer the count is 0, never negative.
    void cuesgmCountsItemsOnly_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("items");
        QTest::newRow("71 lines") << 71 << 60;
        QTest::newRow("statements only") << 11 << 0;
        QTest::newRow("fewer than the statements") << 4 << 0;
    }

    // Only the count leaves the statements out. The slots keep the numbering of the file, so a
    // caller finds item i at slot i + 11.
    void cuesgmCountsItemsOnly()
    {
        QFETCH(int, lines);
        QFETCH(int, items);
        auto t = allocateTable<Table75>();
        fillCuesgm(latin1(numberedLines(lines, QStringLiteral("12 item"))), *t);
        QCOMPARE(t->count, items);
        if (lines > 11)
            QCOMPARE(t->text(12).trimmed(), QStringLiteral("12 item 12")); // item 1 is line 12
    }

    // ---- code lines ----

    void codeLines_data()
    {
        // A code of 0 is valid, as "00" shows, so a line without a code has to answer -1. "1x" is
        // refused as a whole and not read as 1.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("code");
        QTest::newRow("right-aligned single digit") << informationLine(5, "texto") << 5;
        QTest::newRow("two digits") << informationLine(17, "Título de ESO") << 17;
        QTest::newRow("numbered line prefix") << QStringLiteral("00 Título") << 0;
        QTest::newRow("letters") << QStringLiteral("ab texto") << -1;
        QTest::newRow("blank") << QStringLiteral("   ") << -1;
        QTest::newRow("digit then letter") << QStringLiteral("1x") << -1;
    }

    void codeLines()
    {
        QFETCH(QString, line);
        QFETCH(int, code);
        QCOMPARE(lineCode(line.toUtf8()), code);
    }

    // The fixed-column writers produce what the padded tables are read with.
    void fixedColumnLines()
    {
        // The writers put their numbers in the first columns: 4 and 3 become "43", 1 and 3 become
        // "13", and a lone 9 is right-aligned as " 9". The -1 given for an item's second number
        // leaves that column blank. left() keeps the padding out of the comparison.
        auto t = allocateTable<Table60>();
        fillPadded(latin1({questionLine(4, 3, "Estudio cada día"), cuesgmItemLine(7, -1, "Cultivar huertas"),
                           subjectLine(1, 3, "Matemáticas I"), informationLine(9, "x")}),
                   *t, 50);
        QCOMPARE(t->text(1).left(18), QStringLiteral("43Estudio cada día"));
        QCOMPARE(t->text(2).left(4), QStringLiteral("7 Cu"));
        QCOMPARE(t->text(3).left(4), QStringLiteral("13Ma"));
        QCOMPARE(t->text(4).left(3), QStringLiteral(" 9x"));
    }

    // ---- loading ----

    // Every file is checked: a missing one is reported with its path and sets
    // the start-up failure flag, whatever its reader (the questionnaire's own
    // readings and "datgrub" included); a "datgrub" shorter than its three
    // records is reported the same way.
    void missingOrShortFileIsReported_data()
    {
        QTest::addColumn<QString>("file");
        // An index into the loader array of missingOrShortFileIsReported(). That array and the
        // file list here must keep the same order, or a row would expect the wrong file's message.
        QTest::addColumn<int>("loader");
        // Names appear twice where two readers share a file; the index added to the row name keeps
        // such rows apart.
        const char *files[] = {"cas/itinerar", "cas/itinerar", "cas/activida", "cas/activida", "cas/profesio",
                               "cas/profesio", "datgrub", "cas/cualidad", "cas/interes", "cas/materias",
                               "cas/informa", "cas/cuestion", "cas/cuesgm", "cas/fracortas", "cas/fralargas"};
        for (int i = 0; i < int(std::size(files)); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1 (%2)").arg(QLatin1String(files[i])).arg(i))) << files[i] << i;
        // 100 lies outside the loader array and marks the one row whose file exists but is too
        // short. The test maps it to entry 6, the loader of "datgrub".
        QTest::newRow("short datgrub") << "datgrub" << 100;
    }

    void missingOrShortFileIsReported()
    {
        QFETCH(QString, file);
        QFETCH(int, loader);
        // The fixture's folder gets no guidance files here, so the file each loader asks for is
        // missing, save in the short "datgrub" row.
        Fixture fx;
        dataStore().languageFolder = QStringLiteral("cas/");
        if (loader == 100)
            fx.write("datgrub", QByteArray(datgrubSize - 4, '\0'));
        QDir::setCurrent(fx.dataFolder());
        FakePlatform fake;
        // Plain function pointers are enough, since a lambda without captures converts to one. The
        // two lambdas supply the reading that loadProfessions() needs as an argument.
        bool (*const loaders[])() = {
            loadDegreesItineraries, loadItineraryTexts, loadActivitiesRaw, loadActivities,
            [] { return loadProfessions(ProfessionReading::Degrees); },
            [] { return loadProfessions(ProfessionReading::Questionnaire); }, loadItineraryGroups, loadQualities,
            loadInterests, loadItinerarySubjects, loadInformationLines, loadEsoQuestions,
            loadIntermediateQuestionnaire, loadShortStatements, loadLongStatements};
        QVERIFY(!loaders[loader == 100 ? 6 : loader]());
        // The whole list is compared, so a second message for the same file would fail as well.
        QCOMPARE(fake.messages, QStringList{missingFileMessage(file)});
        QVERIFY(dataStore().startupFailed);
    }

    // A screen's list attempts every file, so each missing one is named.
    void screenListsReportEveryMissingFile()
    {
        Fixture fx;
        dataStore().languageFolder = QStringLiteral("cas/");
        // The full set is written first and two files are then taken away, so exactly those two
        // can be reported, in the order the screen loads them.
        fx.writeDegreesFiles();
        fx.remove("cas/activida");
        fx.remove("cas/profesio");
        fx.writeLines("cas/itinerar", numberedLines(52, QStringLiteral("Itinerario")));
        QDir::setCurrent(fx.dataFolder());
        FakePlatform fake;
        QVERIFY(!loadDegreesLanguageFiles());
        QCOMPARE(fake.messages, (QStringList{missingFileMessage("cas/activida"), missingFileMessage("cas/profesio")}));
        QCOMPARE(guidanceData().itinerar.count, 12);
        // Slot 0 holds the path the table was loaded from, and the texts start at slot 1.
        QCOMPARE(guidanceData().itinerar.text(0), QStringLiteral("cas/itinerar"));
        // With the failure flag set, the common file is not read at all.
        fake.messages.clear();
        QVERIFY(!loadDegreesCommonFiles());
        QVERIFY(fake.messages.isEmpty());
    }

    // Only the four files this screen needs are written, so a loader added to its list would
    // report a missing file and fail the test.
    void questionnaireScreenLoadsItsFiles()
    {
        Fixture fx;
        dataStore().languageFolder = QStringLiteral("cas/");
        fx.writeLines("cas/fracortas", {shortStatementLine({"SANI", "CUID", "Atender a un herido"})});
        fx.writeLines("cas/fralargas", {longStatementLine({"En un hospital", {"SANI"}})});
        fx.writeLines("cas/activida", {activityLine("SANI", "Curar")});
        fx.writeLines("cas/profesio", {professionLine({"SANI", "CUID", "Enfermero/a", 1, 0})});
        QDir::setCurrent(fx.dataFolder());
        FakePlatform fake;
        QVERIFY(loadQuestionnaireScreen());
        QVERIFY(fake.messages.isEmpty());
        const GuidanceData &d = guidanceData();
        QCOMPARE(d.shortStatements.count, 1);
        QCOMPARE(d.longStatements.item[1].code(1), QStringLiteral("SANI"));
        QCOMPARE(d.activities.item[1].name.str().trimmed(), QStringLiteral("Curar"));
        // The 1 shows that the screen takes the questionnaire's reading of the professions, as the
        // degrees reading would not fill in the statement number.
        QCOMPARE(d.professions.item[1].statement1, 1);
    }
};

QTEST_GUILESS_MAIN(GuideFiles)
#include "tst_guidefiles.moc"
