// The guidance files of the built sample folder: the balance that fair
// scoring needs, the answer profiles that reach every itinerary, and the
// validator's answer to broken copies of the folder.

#include "fakeplatform.h"
#include "fixture.h"
#include "guidefiles.h"
#include "state.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace sendera;
using namespace sendera::test;

namespace {

QByteArray readSample(const QString &relative)
{
    QFile f(sampleDataFolder() + QLatin1Char('/') + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Points of an answer on the ESO questionnaire's scales: the maximum of a
// weight class, which the top option of every scale gives.
int maximumPoints(char weightClass)
{
    switch (weightClass) {
    case '2': return 3;
    case '3': return 5;
    case '4': return 7;
    case '5': return 10;
    case '8': return 20;
    case '9': return 30;
    default: return 7;
    }
}

} // namespace

class GuideData : public QObject {
    Q_OBJECT

    ItineraryGroups groups;
    std::unique_ptr<Table60> qualities = allocateTable<Table60>();
    std::unique_ptr<Table60> interests = allocateTable<Table60>();
    std::unique_ptr<Table60> questions = allocateTable<Table60>();
    std::unique_ptr<ActivityTable> activities = allocateTable<ActivityTable>();
    std::unique_ptr<ShortStatementTable> statements = allocateTable<ShortStatementTable>();

private slots:
    void initTestCase()
    {
        if (sampleDataFolder().isEmpty())
            QSKIP("SENDERA_DATA is not set");
        QVERIFY(fillItineraryGroups(readSample("datgrub"), groups));
        fillPadded(readSample("cas/cualidad"), *qualities, 60);
        fillPadded(readSample("cas/interes"), *interests, 60);
        fillPadded(readSample("cas/cuestion"), *questions, 50);
        fillActivities(readSample("cas/activida"), *activities);
        fillShortStatements(readSample("cas/fracortas"), *statements);
        QVERIFY(qualities->count > 0 && interests->count > 0 && questions->count > habitQuestions);
        QVERIFY(activities->count >= 24 && statements->count > 0);
    }

    // The advice score divides by each list's length, so no list may be
    // empty, and every number must be a line of its file.
    void adviceGroupsHaveQualitiesAndInterests()
    {
        for (int g = 1; g <= degreesItineraryCount; ++g) {
            QVERIFY2(groups.members(QualityGroups, g).size() > 0, qPrintable(QString::number(g)));
            QVERIFY2(groups.members(InterestGroups, g).size() > 0, qPrintable(QString::number(g)));
            for (int j = 1; j <= groups.members(QualityGroups, g).size(); ++j)
                QVERIFY(groups.members(QualityGroups, g).at(j) <= qualities->count);
            for (int j = 1; j <= groups.members(InterestGroups, g).size(); ++j)
                QVERIFY(groups.members(InterestGroups, g).at(j) <= interests->count);
        }
    }

    // Every activity can be scored from at least two statements. Lines 23
    // and 24 are the two entries that are not activities of their own (the
    // degrees screen's tree skips them), so no statement names them.
    void everyActivityIsNamedByTwoStatements()
    {
        for (int a = 1; a <= activities->count; ++a) {
            if (a == 23 || a == 24)
                continue;
            const QString code = activities->item[size_t(a)].code.str();
            int naming = 0;
            for (int s = 1; s <= statements->count; ++s)
                if (statements->item[size_t(s)].codeA.str() == code || statements->item[size_t(s)].codeB.str() == code)
                    ++naming;
            QVERIFY2(naming >= 2, qPrintable(code));
        }
    }

    // Quick mode grades the habit areas on questions 1-35 only, and list B
    // grades the itineraries on the questions after them.
    void questionGroupsCoverBothParts()
    {
        for (int g = 1; g <= 19; ++g) {
            const NumberList &m = groups.members(QuestionGroups, g);
            bool early = false, late = false;
            for (int j = 1; j <= m.size(); ++j) {
                QVERIFY(m.at(j) >= 1 && m.at(j) <= questions->count);
                (m.at(j) <= habitQuestions ? early : late) = true;
            }
            if (g >= 14)
                QVERIFY2(early, qPrintable(QStringLiteral("habit group %1").arg(g)));
            else
                QVERIFY2(late, qPrintable(QStringLiteral("itinerary group %1").arg(g)));
        }
    }

    // A student who gives the top answer to exactly the questions of one
    // itinerary (and the first option elsewhere) sees that itinerary first.
    void eachItineraryCanTopTheEsoResults_data()
    {
        QTest::addColumn<int>("itinerary");
        for (int g = 1; g <= 13; ++g)
            QTest::newRow(qPrintable(QString::number(g))) << g;
    }

    void eachItineraryCanTopTheEsoResults()
    {
        QFETCH(int, itinerary);
        const NumberList &answered = groups.members(QuestionGroups, itinerary);
        int best = 0;
        double bestGrade = -1;
        for (int g = 1; g <= 13; ++g) {
            const NumberList &m = groups.members(QuestionGroups, g);
            double sum = 0, max = 0.05;
            for (int j = 1; j <= m.size(); ++j) {
                const int points = maximumPoints(questions->bytes(m.at(j)).at(0));
                max += points;
                if (answered.contains(m.at(j)))
                    sum += points;
            }
            const double grade = 10 * sum / max;
            if (grade > bestGrade) { // equal grades keep itinerary order
                bestGrade = grade;
                best = g;
            }
        }
        QCOMPARE(best, itinerary);
    }

    // Ticking the qualities and interests of one itinerary puts it first in
    // the average of the advice screen.
    void eachItineraryCanTopTheAdvice_data()
    {
        QTest::addColumn<int>("itinerary");
        for (int g = 1; g <= degreesItineraryCount; ++g)
            QTest::newRow(qPrintable(QString::number(g))) << g;
    }

    void eachItineraryCanTopTheAdvice()
    {
        QFETCH(int, itinerary);
        QSet<int> ticked[2];
        for (int r = 0; r < 2; ++r) {
            const NumberList &m = groups.members(r + 1, itinerary);
            for (int j = 1; j <= m.size(); ++j)
                ticked[r].insert(m.at(j));
        }
        // The graded scales of the qualities tick the lower levels too.
        for (int q : QList<int>(ticked[0].begin(), ticked[0].end())) {
            if (q == 2 || q == 3)
                ticked[0] << 1 << (q == 3 ? 2 : 1);
            if (q == 5 || q == 6)
                ticked[0] << 4 << (q == 6 ? 5 : 4);
        }
        int best = 0;
        double bestScore = -1;
        for (int g = 1; g <= degreesItineraryCount; ++g) {
            double score = 0;
            for (int r = 0; r < 2; ++r) {
                const NumberList &m = groups.members(r + 1, g);
                int count = 0;
                for (int j = 1; j <= m.size(); ++j)
                    count += ticked[r].contains(m.at(j));
                score += (0.01 + count) * 10 / m.size() * 0.5;
            }
            if (score > bestScore) {
                bestScore = score;
                best = g;
            }
        }
        QCOMPARE(best, itinerary);
    }

    // ---- the validator on broken copies ----

    void validatorFindsBrokenGuidance_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("quality beyond cualidad") << "datgrub" << 1 << "datgrub:1: group 1: 200 is not a line of cualidad";
        QTest::newRow("empty interest group") << "datgrub" << 2 << "datgrub:2: group 3 has no interes lines";
        QTest::newRow("habit group without early questions") << "datgrub" << 3
                                                             << "datgrub:3: study-habit group 15 has no question among the first 35";
        QTest::newRow("itinerary group without late questions") << "datgrub" << 4
                                                                << "datgrub:3: itinerary group 4 has no question above 35";
        QTest::newRow("short datgrub") << "datgrub" << 5 << "datgrub: 3000 bytes; exactly three records";
        QTest::newRow("statement beyond fracortas") << "cas/profesio" << 6 << "cas/profesio:1: statement 900 is not a line of fracortas";
        QTest::newRow("unknown activity code") << "cas/fralargas" << 7 << "cas/fralargas:1: code \"XXXX\" is not an activity";
        QTest::newRow("numbered LOMCE line with a code") << "cas/informa_l" << 8
                                                         << "cas/informa_l:3: a numbered line starts with a code that is read";
        QTest::newRow("weight class that scores nothing") << "cas/cuestion" << 9 << "cas/cuestion:2: weight class '7' scores nothing";
        QTest::newRow("itineraries with the same start") << "cas/itinerar" << 10
                                                         << "cas/itinerar:2: the same first 20 characters as itinerary 1";
        QTest::newRow("translation with lines missing") << "catVal/itinerar" << 11 << "catVal/itinerar: 10 lines; cas/itinerar has 52";
        QTest::newRow("translation with other codes") << "catVal/activida" << 12 << "catVal/activida:2: its codes differ from line 2";
        QTest::newRow("diagram list with one line") << "cas/informa" << 13
                                                    << "cas/informa: 1 lines with code 99; a list needs at least 5";
        QTest::newRow("subject group with one line") << "cas/materias" << 14
                                                     << "cas/materias: 1 lines with code 52; a list needs at least 2";
    }

    void validatorFindsBrokenGuidance()
    {
        QFETCH(QString, file);
        QFETCH(int, damage);
        QFETCH(QString, message);
        if (!QFile::exists(dataCompiler()))
            QSKIP("the data compiler is not built");
        Fixture fx;
        QVERIFY(fx.copySampleData());
        // A translation starts as a copy of the Castilian file.
        QByteArray bytes = readSample(QString(file).replace(QStringLiteral("catVal/"), QStringLiteral("cas/")));
        QByteArrayList lines = bytes.split('\n');
        std::array<GroupMembers, 3> records;
        for (int r = 0; r < 3; ++r)
            for (int g = 1; g <= datgrubGroups; ++g)
                for (int j = 1; j <= groups.members(r + 1, g).size(); ++j)
                    records[size_t(r)][size_t(g)] << groups.members(r + 1, g).at(j);
        switch (damage) {
        case 1: records[0][1] << 200; break;
        case 2: records[1][3].clear(); break;
        case 3: records[2][15] = {40}; break;
        case 4: records[2][4] = {1}; break;
        case 5: bytes = writeItineraryGroups(records).left(3000); break;
        case 6: lines[0] = guideLatin1Lines({professionLine({"SANI", "", "Médico/a", 900, 0})}).chopped(1); break;
        case 7: lines[0] = guideLatin1Lines({longStatementLine({"En un hospital", {"XXXX"}})}).chopped(1); break;
        case 8: lines[2] = " 8" + lines[2].mid(2); break;
        case 9: lines[1][0] = '7'; break;
        case 10: lines[1] = lines[0]; break;
        case 11: lines = lines.mid(0, 10) << QByteArray(); break;
        case 12: lines[1][0] = 'X'; break;
        case 13:
        case 14: {
            // Only the first line of one list's code is left.
            const QByteArray code = damage == 13 ? "99" : "52";
            QByteArrayList kept;
            bool first = true;
            for (const QByteArray &l : lines) {
                if (l.startsWith(code) && !std::exchange(first, false))
                    continue;
                kept << l;
            }
            lines = kept;
            break;
        }
        }
        if (damage <= 4)
            bytes = writeItineraryGroups(records);
        else if (damage >= 6)
            bytes = lines.join('\n');
        fx.write(file, bytes);
        int code = 0;
        const QString out = runDataCompiler({QStringLiteral("validate"), fx.dataFolder()}, &code);
        QVERIFY2(out.contains(message), qPrintable(out.right(2000)));
        QCOMPARE(code, 1);
    }

    // Source mistakes are errors that name the source file and line.
    void compilerNamesTheSourceLine_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("message"); // after "file:line: "
        QTest::newRow("unknown activity") << "profesio.txt" << "001 | SANI | INVE" << "001 | SANX | INVE"
                                          << "an activity code that activida.txt does not hold";
        QTest::newRow("profession out of order") << "profesio.txt" << "002 | SANI" << "003 | SANI"
                                                 << "profession 3 where 2 was expected";
        QTest::newRow("question too long") << "cuestion.txt" << "Tengo un horario fijo para estudiar cada día"
                                           << "Tengo un horario fijo y muy estricto para estudiar todos los días"
                                           << "65 characters; at most 48";
        QTest::newRow("itinerary too long") << "itinerar.txt" << "02 Lenguas, Literatura, Historia y Filosofía"
                                            << "02 Lenguas, Literatura, Historia, Filosofía, Arte y Ciencias de la Religión"
                                            << "72 characters; at most 54";
        QTest::newRow("numbered line out of order") << "informa_l.txt" << "L02 " << "L03 "
                                                    << "numbered lines L01 to L54 in order";
        QTest::newRow("character outside Latin-1") << "fracortas.txt" << "Reparar aparatos eléctricos"
                                                   << QStringLiteral("Reparar aparatos \u201celéctricos\u201d")
                                                   << "character";
    }

    void compilerNamesTheSourceLine()
    {
        QFETCH(QString, source);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(QString, message);
        const QString sources = qEnvironmentVariable("SENDERA_SOURCE") + QStringLiteral("/data/guide/cas/");
        if (!QFile::exists(dataCompiler()) || !QFile::exists(sources + source))
            QSKIP("the data compiler or the sources are not at hand");
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("data/guide/cas")));
        for (const QString &name : QDir(sources).entryList(QDir::Files)) {
            QFile in(sources + name);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(in.readAll());
            if (name == source) {
                const qsizetype at = text.indexOf(find);
                QVERIFY(at >= 0);
                text.replace(at, find.size(), replace);
                message = QStringLiteral("%1:%2: %3").arg(source).arg(text.left(at).count(QLatin1Char('\n')) + 1).arg(message);
            }
            QFile out(dir.filePath(QStringLiteral("data/guide/cas/") + name));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text.toUtf8());
        }
        int code = 0;
        const QString out = runDataCompiler(
            {QStringLiteral("build"), dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("out"))}, &code);
        QVERIFY2(out.contains(QStringLiteral("data/guide/cas/") + message), qPrintable(out.right(2000)));
        QCOMPARE(code, 1);
    }

    // The unbroken sample folder has no guidance problem (other topics'
    // problems are their own tests' business).
    void sampleGuidanceIsValid()
    {
        if (!QFile::exists(dataCompiler()))
            QSKIP("the data compiler is not built");
        int code = 0;
        const QString report = runDataCompiler({QStringLiteral("validate"), sampleDataFolder()}, &code);
        QVERIFY(code >= 0);
        const QStringList names{"itinerar", "activida", "profesio", "fracortas", "fralargas", "cualidad", "interes",
                                "cuestion", "cuesgm", "materias", "informa", "datgrub"};
        for (const QString &line : report.split(QLatin1Char('\n')))
            for (const QString &n : names)
                QVERIFY2(!line.startsWith(QStringLiteral("cas/") + n + QLatin1Char(':')) &&
                             !line.startsWith(n + QLatin1Char(':')),
                         qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(GuideData)
#include "tst_guidedata.moc"
