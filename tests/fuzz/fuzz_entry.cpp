#include "fuzz_entry.h"

#include "bitmaps.h"
#include "certifiload.h"
#include "estadisticaload.h"
#include "questionnaireloads.h"
#include "comarcas.h"
#include "dondeestudiar.h"
#include "gradosload.h"
#include "guidefiles.h"
#include "loaders.h"
#include "places.h"
#include "platform.h"
#include "readers_under_fuzz.h"
#include "regiongrids.h"
#include "screenloads.h"
#include "settings.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "univfiles.h"
#include "vocfiles.h"
#include "webhosts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

using namespace sendera;

namespace {

// Messages and dialogs go nowhere: a fuzz run has no desktop.
class QuietPlatform : public Platform {
public:
    void messageBox(const QString &) override {}
    int notice(NoticeRequest &) override { return NoticeNo; }
    bool printDialog(QPrinter &, QWidget *) override { return false; }
    QString saveDialog(const QString &, const QString &, QWidget *) override { return {}; }
    bool openUrl(const QUrl &) override { return false; }
    bool openDocument(const QString &) override { return false; }
};

volatile int sink = 0; // keeps the lookups' results alive

void use(int v) { sink = sink + v; }
void use(const QString &s) { sink = sink + int(s.size()); }
void use(const QByteArray &s) { sink = sink + int(s.size()); }
void use(const QList<int> &l) { sink = sink + int(l.size()); }

// ---- the lookups that index tables with the data read ----

void lookUpRegionGrids()
{
    const RegionGrids &g = regionGrids();
    for (int x = -1; x <= mapWidth + 2; ++x)
        for (int y = -1; y <= detailMapHeight + 2; ++y)
            use(g.community(x, y) + g.comarcaAt(x, y) + g.zone(x, y));
}

void lookUpComarcas()
{
    const ComarcaTables &t = comarcaTables();
    for (int n = -1; n <= comarcaEntries + 2; ++n) {
        use(t.comarcaName(n));
        use(t.comarcaCode(n));
    }
    for (int z = -1; z <= zoneCount + 2; ++z) {
        use(t.zoneCode(z));
        for (int k = 0; k <= zoneNamesShown + 1; ++k)
            use(t.zoneNameText(z, k));
    }
}

void lookUpCommunities()
{
    const Table60 &c = placeData().comunida;
    for (int line = -1; line <= c.count + 2; ++line) {
        use(communityOfProvinceLine(c, line));
        use(communityBase(c, line));
    }
    for (int e = firstProvinceEntry - 2; e <= lastProvinceEntry + 2; ++e) {
        const QByteArray code = provinceCodeEntry(e);
        use(code);
        use(int(isLongKeyProvince(code)));
    }
}

void lookUpTitleFile(const TitleFile &t)
{
    use(t.markerPosition());
    for (int f = -1; f <= t.families.count + 2; ++f) {
        int first = 0, last = 0;
        t.titleRange(f, &first, &last);
        use(first + last);
    }
    for (int i = -1; i <= t.lines.count + 2; ++i)
        use(t.familyOfLine(i));
}

void lookUpTitlesAtPlace(const TitlesAtPlace &t)
{
    for (int set = 0; set <= placeSets + 1; ++set)
        for (int line = 0; line <= placeLines + 1; ++line) {
            use(t.titles(set, line, 255));
            use(int(t.offers(set, line, 1)));
        }
}

void lookUpUniversities()
{
    UniversityData &d = universityData();
    for (int n = 0; n <= d.universityCount + 1; ++n) {
        use(universityWebAddress(d.universityAddress.bytes(n)).toString());
        use(d.universityName.bytes(n));
    }
    for (int n = 0; n <= d.communityAddress.count + 1; ++n)
        use(d.communityAddress.bytes(n));
}

void lookUpHigherRows()
{
    const HigherTitleRows &r = vocationalData().datfps;
    for (int line = -1; line <= 202; ++line) {
        use(higherItineraries(r, line));
        use(higherRequirements(r, line, 55, line % 2 == 0));
        use(higherProfessions(r, line));
        use(higherFamily(r, line));
    }
}

void lookUpIntermediateRows()
{
    const IntermediateTitleRows &r = vocationalData().datfpm;
    for (int line = -1; line <= 202; ++line) {
        use(intermediateProfessions(r, line));
        use(intermediateFamily(r, line));
        use(intermediateItems(r, line, 30));
    }
}

void readTexts()
{
    loadInterfaceTexts();
    distributeInterfaceTexts();
    for (int n = -1; n <= lastInterfaceText + 1; ++n) {
        use(it(n));
        use(itBytes(n));
    }
}

void readAndWriteSettings()
{
    if (readSettings()) {
        use(dataStore().centreName);
        writeSettings(1);
        readSettings();
    }
}

void readPictures()
{
    loadSharedBitmaps();
    fillRegionPositions();
}

// ---- what is read is written back and read again: the writers of the
// data compiler meet the same tables ----

void roundTripRegionGrids()
{
    auto again = std::make_unique<RegionGrids>();
    fillRegionGrids(writeRegionGrids(regionGrids()), *again);
}

void roundTripComarcas()
{
    auto again = std::make_unique<ComarcaTables>();
    use(fillComarcas(writeComarcas(comarcaTables()), *again));
    use(fillComarcasm(writeComarcasm(comarcaTables()), *again));
}

void roundTripTitlesAtPlace(const TitlesAtPlace &t)
{
    auto again = std::make_unique<TitlesAtPlace>();
    fillTitlesAtPlace(writeTitlesAtPlace(t), *again);
}

void roundTripTitleRecords()
{
    UniversityData &d = universityData();
    auto titles = std::make_unique<TitleRecords>();
    auto branch = std::make_unique<std::array<int, maxTitles + 1>>();
    fillTitleRecords(writeTitleRecords(d.title), *titles, *branch);
}

template <typename Rows>
void roundTripRows(const Rows &rows)
{
    auto again = std::make_unique<Rows>();
    fillTitleRows(writeTitleRows(rows), *again);
}

void roundTripGrouped(const Groups25 &t)
{
    auto again = std::make_unique<Groups25>();
    fillGrouped(writeGrouped25(t, Groups25::capacity), *again, 26, groupedWorkingLines25);
}

// The guidance files' writers on fields cut from the fuzzed lines, read
// back by their readers; and the web pages of those lines.
void writeAndReadGuideFiles()
{
    QFile f(QStringLiteral("cas/profesio"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    const QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    QStringList professions, activities, shorts, longs, information, questions, items, subjects;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines[i];
        const int n = i * 7 + int(l.size());
        professions << professionLine({l.left(4), l.mid(4, 4), l.mid(8), n % 300, (n / 3) % 300});
        activities << activityLine(l.left(4), l.mid(4));
        shorts << shortStatementLine({l.left(4), l.mid(4, 4), l.mid(8)});
        longs << longStatementLine({l, l.split(QLatin1Char(' ')).mid(0, 5)});
        information << informationLine(n % 120, l);
        questions << questionLine(n, n / 10, l);
        items << cuesgmItemLine(n % 12 - 1, n % 11, l);
        subjects << subjectLine(n, n / 10, l);
        use(webPage(WebSite(n % 5), l).toString());
    }
    fillProfessions(guideLatin1Lines(professions), *std::make_unique<ProfessionTable>(), ProfessionReading::Degrees);
    fillActivities(guideLatin1Lines(activities), *std::make_unique<ActivityTable>());
    fillShortStatements(guideLatin1Lines(shorts), *std::make_unique<ShortStatementTable>());
    fillLongStatements(guideLatin1Lines(longs), *std::make_unique<LongStatementTable>());
    fillPadded(guideLatin1Lines(information + questions + subjects), *std::make_unique<Table60>(), 60);
    fillCuesgm(guideLatin1Lines(items), *std::make_unique<Table75>());
    // The bytes as the members of the three records' groups.
    auto records = std::make_unique<std::array<GroupMembers, 3>>();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        (*records)[size_t(i % 3)][size_t(1 + (i / 3) % datgrubGroups)].append(quint8(bytes[i]));
    auto groups = std::make_unique<ItineraryGroups>();
    if (fillItineraryGroups(writeItineraryGroups(*records), *groups))
        for (int record = 0; record <= 4; ++record)
            for (int g = 0; g <= datgrubGroups + 1; ++g)
                use(groups->members(record, g).size());
}

// The whole start-up on a folder whose only file besides the settings is
// the one under fuzz.
void startUp()
{
    QFile settings(QString::fromLatin1(settingsFileName));
    if (!settings.exists() && settings.open(QIODevice::WriteOnly))
        settings.write(makeSettingsRecord("IES", 0));
    settings.close();
    startupLoading(QDir::currentPath() + QStringLiteral("/.."));
}

// ---- the file readers ----

struct FileReader {
    const char *file;
    bool language; // in the language folder
    void (*run)();
};

const FileReader fileReaders[] = {
    {"ajustes", false, readAndWriteSettings},
    {"textos", true, readTexts},
    {"chica.bmp", false, readPictures},
    {"parte", false, readPictures},
    {"mapa", false, readPictures},
    {"mapac", false, readPictures},
    {"marcoar", false, readPictures},
    // The main menu's pictures, read as it reads them.
    {"imagen", false, [] {
         QByteArray bytes;
         if (readDataFile(QStringLiteral("imagen"), &bytes))
             use(readPicture(bytes).width());
     }},
    {"puntos3", false, [] {
         if (loadRegionGrids()) {
             lookUpRegionGrids();
             roundTripRegionGrids();
         }
     }},
    {"informa_l", true, [] { loadPaddedBytes(languagePath(QStringLiteral("informa_l")), startupTables().informaL, 60); }},
    {"comarcas", false, [] { loadHigherScreenFiles(); lookUpComarcas(); roundTripComarcas(); }},
    {"comarcasm", false, [] { loadHigherScreenFiles(); lookUpComarcas(); roundTripComarcas(); }},
    {"comunida", false, [] { loadComunida(); lookUpCommunities(); }},
    {"lu1", false, [] { for (int set = 1; set <= placeSets; ++set) loadPlaceSet(set); }},
    {"lu2", false, [] { loadPlaceSet(2); loadBasicScreen(); prepareCodedPlaceTables(); }},
    {"lu4", false, [] { loadPlaceSet(4); prepareCodedPlaceTables(); }},
    {"datluggs", false, [] {
         loadDatfps(); loadDatluggs();
         lookUpTitlesAtPlace(placeData().datluggs);
         roundTripTitlesAtPlace(placeData().datluggs);
     }},
    {"datlugbas", false, [] { loadBasicScreen(); lookUpTitlesAtPlace(placeData().datlugbas); }},
    {"materiasp", true, [] { loadSubjects(); }},
    {"carreran", true, [] {
         loadDegreesLanguageFiles();
         prepareDegreesLanguageTables();
     }},
    {"carrenue", true, [] { loadSpecificNames(); }},
    {"carreranb", true, [] { loadSubgroups(); }},
    {"otros", true, [] { loadOtherStudies(); }},
    {"asignaot", true, [] { loadOtherStudiesDescriptions(); }},
    {"lugar", false, [] { loadUniversities(); lookUpUniversities(); }},
    {"comuint", false, [] { loadCommunityAddresses(); lookUpUniversities(); }},
    {"datcarn", false, [] { loadPlaces(); }},
    {"datcarnue", false, [] { loadPlaceNames(); }},
    {"datgrados", false, [] {
         if (loadTitleRecords())
             roundTripTitleRecords();
         loadDegreesCommonFiles();
     }},
    {"dobles", false, [] {
         // Codes are looked up in the titles, so give it some.
         UniversityData &d = universityData();
         for (int t = 1; t <= 40; ++t)
             d.title[size_t(t)][FieldCode] = 3 * t;
         d.carreran.count = 40;
         loadDoubleDegrees();
     }},
    {"artesplas", true, [] { loadArtFile(ArtKind::PlasticArts); }},
    {"master.txt", true, [] { loadMasters(); }},
    {"grados.txt", true, [] {
         UniversityData &d = universityData();
         d.carreran.count = 5;
         for (int t = 1; t <= 5; ++t)
             d.title[size_t(t)][FieldCode] = t * 7;
         for (int t = 0; t <= 6; ++t)
             use(int(titleDescription(t).size()));
     }},
    {"fp", true, [] {
         loadFp(); loadReqfp(); loadAsignafp();
         lookUpTitleFile(vocationalData().fp);
         loadStatisticsScreen();
     }},
    {"fp2", true, [] { loadItinerariesScreen(); lookUpTitleFile(vocationalData().fp2); }},
    {"fpba", true, [] { loadBasicScreen(); }},
    {"asignafp", true, [] {
         loadFp(); loadReqfp(); loadAsignafp();
         roundTripGrouped(vocationalData().asignafp);
     }},
    {"reqfp", true, [] { loadFp(); loadReqfp(); loadAsignafp(); }},
    {"fps", true, [] { loadFps(); }},
    {"certifica", true, [] { loadCertificatesScreen(); }},
    {"certificah", true, [] { loadCertificatesScreen(); }},
    {"familias", true, [] { loadFamilias(); loadStatisticsScreen(); }},
    {"datfps", false, [] {
         if (loadDatfps()) {
             lookUpHigherRows();
             roundTripRows(vocationalData().datfps);
         }
     }},
    {"datfpm", false, [] {
         if (loadDatfpm()) {
             lookUpIntermediateRows();
             roundTripRows(vocationalData().datfpm);
         }
     }},
    {"fami_estad.txt", false, [] {
         loadStatisticsScreen();
         readFamilyStatistics(writeFamilyStatistics(vocationalStatistics().familyStatistics));
     }},
    {"itinerar", true, [] {
         loadDegreesItineraries(); loadActivitiesRaw(); loadProfessions(ProfessionReading::Degrees);
         loadEsoQuestions(); loadIntermediateQuestionnaire(); loadItineraryTexts();
     }},
    {"activida", true, [] { loadDegreesItineraries(); loadActivitiesRaw(); loadProfessions(ProfessionReading::Degrees); loadQuestionnaireScreen(); }},
    {"profesio", true, [] { loadDegreesItineraries(); loadActivitiesRaw(); loadProfessions(ProfessionReading::Degrees); loadQuestionnaireScreen(); }},
    {"datgrub", false, [] { loadItineraryGroups(); }},
    {"cualidad", true, [] { loadAdviceScreen(); }},
    {"cuestion", true, [] { loadEsoQuestions(); loadIntermediateQuestionnaire(); loadItineraryTexts(); }},
    {"cuesgm", true, [] { loadEsoQuestions(); loadIntermediateQuestionnaire(); loadItineraryTexts(); }},
    {"fracortas", true, [] { loadQuestionnaireScreen(); }},
    {"fralargas", true, [] { loadQuestionnaireScreen(); }},
    // Readers added later come last, so the corpus keeps its meaning.
    {"interes", true, [] { loadAdviceScreen(); }},
    {"materias", true, [] { loadItinerarySubjects(); loadInformationLines(); }},
    {"informa", true, [] { loadItinerarySubjects(); loadInformationLines(); }},
    {"asignagm", true, [] { loadFp2(); loadAsignagm(); }},
    {"asignaba", true, [] { loadFpba(); loadAsignaba(); }},
    {"textos", true, startUp},
    {"datluggm", false, [] { loadItinerariesScreen(); lookUpTitlesAtPlace(placeData().datluggm); }},
    {"profesio", true, writeAndReadGuideFiles},
};
constexpr int fileReaderCount = int(sizeof(fileReaders) / sizeof(fileReaders[0]));
// Byte parsers first (12 of the loaders' and the catalogue files'), then the file readers.
constexpr int byteReaderCount = byteReaderTotal;
static_assert(byteReaderCount + fileReaderCount <= 256);

QString fileOf(const FileReader &r)
{
    return (r.language ? QStringLiteral("cas/") : QString()) + QString::fromLatin1(r.file);
}

void resetDataStore()
{
    releaseTables();
    dataStore() = DataStoreState();
    dataStore().languageFolder = languageFolderFor(0);
}

} // namespace

void fuzzInitialise()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    static QuietPlatform quiet;
    setPlatform(&quiet);
    // A program folder with its data folder, the current folder, as the
    // start-up expects.
    static QTemporaryDir program;
    const QString data = program.path() + QLatin1Char('/') + QString::fromLatin1(dataFolderName);
    QDir(data).mkpath(QStringLiteral("cas"));
    QDir::setCurrent(data);
}

void fuzzOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return;
    fuzzInitialise();
    resetDataStore();
    const QByteArray content(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const int which = data[0] % (byteReaderCount + fileReaderCount);
    if (which < byteReaderCount) {
        fuzzByteReader(which, content);
        return;
    }
    const FileReader &reader = fileReaders[which - byteReaderCount];
    const QString path = fileOf(reader);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            return;
    }
    reader.run();
    // Every other reader finds its file missing: the missing-file paths run too.
    QFile::remove(path);
    QFile::remove(QString::fromLatin1(settingsFileName));
}

int writeFuzzSeeds(const QString &dataFolder, const QString &outFolder)
{
    QDir().mkpath(outFolder);
    int written = 0;
    for (int i = 0; i < fileReaderCount; ++i) {
        QFile in(QDir(dataFolder).filePath(fileOf(fileReaders[i])));
        if (!in.open(QIODevice::ReadOnly))
            continue;
        QFile out(QDir(outFolder).filePath(QStringLiteral("seed-%1-%2").arg(i, 2, 10, QLatin1Char('0')).arg(QLatin1String(fileReaders[i].file))));
        if (!out.open(QIODevice::WriteOnly))
            continue;
        out.putChar(char(byteReaderCount + i));
        out.write(in.readAll());
        ++written;
    }
    return written;
}
