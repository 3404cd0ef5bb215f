#include "fuzz_entry.h"

#include "bitmaps.h"
#include "catU.h"
#include "catload.h"
#include "certifiload.h"
#include "estadisticaload.h"
#include "questionnaireloads.h"
#include "comarcas.h"
#include "dondeestudiar.h"
#include "gradosload.h"
#include "guidefiles.h"
#include "loaders.h"
#include "medioload.h"
#include "places.h"
#include "platform.h"
#include "readers_under_fuzz.h"
#include "regiongrids.h"
#include "screenloads.h"
#include "settings.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "titlespath.h"
#include "titletree.h"
#include "univfiles.h"
#include "vocfiles.h"
#include "webhosts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

// The title catalogue's lists and detail panels, family by family: a few
// rows of each list, and a title out of every list.
void lookUpCatalogue()
{
    for (int family = -1; family <= 28; ++family) {
        use(catalogueFamilyName(family));
        for (int level = 0; level < catalogueLevels; ++level) {
            const auto l = CatalogueLevel(level);
            const QList<CatalogueRow> rows = catalogueRows(l, family);
            use(int(rows.size()));
            for (qsizetype r = 0; r < rows.size() && r < 3; ++r) {
                use(rows[r].text);
                use(int(catalogueDetail(l, family, rows[r].title).size()));
            }
            use(int(catalogueDetail(l, family, 2000).size()));
            use(int(catalogueDetail(l, family, -1).size()));
        }
    }
}

// The vocational screens' lookups over a title file and its blocks.
void lookUpTitlePaths(const TitleFile &titles, const Groups25 &blocks)
{
    const VocationalData &v = vocationalData();
    for (int f = -1; f <= titles.families.count + 2; ++f)
        use(titlesOfFamily(titles, f));
    for (int t = -1; t <= Groups25::capacity + 2; t += (t < 5 || t > Groups25::capacity - 3) ? 1 : 17) {
        use(int(jobLines(blocks, t).size()));
        use(int(moduleLines(blocks, t, t % 2 == 0).size()));
    }
    // Each code's lines are looked for through the whole table: the first
    // line's code and one that no line has.
    const Table60 &informa = guidanceData().informa;
    use(int(requirementLines(informa, lineCode(informa.bytes(1).left(4))).size()));
    use(int(requirementLines(informa, -7).size()));
    for (int first : {1, 30, Table60::capacity - 3})
        for (const FamilyGroup &g : readFamilyGroups(v.familias, first, titles))
            use(g.name);
}

// The title tree's profile page and other names of some titles with codes.
void lookUpTitleProfiles()
{
    UniversityData &d = universityData();
    d.carreran.count = 6;
    for (int t = 1; t <= 6; ++t)
        d.title[size_t(t)][FieldCode] = t * 7;
    // Each profile reads the file again, so a few titles stand for the rest.
    for (int t : {-1, 0, 1, 4, 7}) {
        use(int(titleProfile(t).size()));
        use(int(alternativeNames(d, t).size()));
    }
    for (int code : {0, 35, 999})
        use(int(profilePage(universityTexts().descriptions, code).size()));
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
    fillRegionGrids(writeRegionGrids(regionGrids()), fresh<RegionGrids>());
}

void roundTripComarcas()
{
    ComarcaTables &again = fresh<ComarcaTables>();
    use(fillComarcas(writeComarcas(comarcaTables()), again));
    use(fillComarcasm(writeComarcasm(comarcaTables()), again));
}

void roundTripTitlesAtPlace(const TitlesAtPlace &t)
{
    fillTitlesAtPlace(writeTitlesAtPlace(t), fresh<TitlesAtPlace>());
}

void roundTripTitleRecords()
{
    UniversityData &d = universityData();
    fillTitleRecords(writeTitleRecords(d.title), fresh<TitleRecords>(), fresh<std::array<int, maxTitles + 1>>());
}

template <typename Rows>
void roundTripRows(const Rows &rows)
{
    fillTitleRows(writeTitleRows(rows), fresh<Rows>());
}

// Every group up to the last that holds an entry, and one empty group after
// it; writing all the empty groups of the table would only repeat that one.
void roundTripGrouped(const Groups25 &t)
{
    int used = Groups25::capacity;
    const auto holdsEntry = [&t](int g) {
        for (int e = 1; e <= Groups25::entries; ++e)
            if (!t.group[size_t(g)][size_t(e)].isEmpty())
                return true;
        return false;
    };
    while (used > 0 && !holdsEntry(used))
        --used;
    fillGrouped(writeGrouped25(t, used + 1), fresh<Groups25>(), 26, groupedWorkingLines25);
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
    // The writers on the fields of the first lines, each longer than a slot
    // but not endless; how the tables fill up
    // to their last slot the byte parsers try on their own. The web address
    // of a line reads the settings, so fewer lines stand for the rest.
    constexpr int linesHeld = 128;
    constexpr int webPages = 8;
    constexpr int lineLength = 320; // longer than any field or slot
    for (int i = 0; i < lines.size() && i < linesHeld; ++i) {
        const QString l = lines[i].left(lineLength);
        const int n = i * 7 + int(l.size());
        professions << professionLine({l.left(4), l.mid(4, 4), l.mid(8), n % 300, (n / 3) % 300});
        activities << activityLine(l.left(4), l.mid(4));
        shorts << shortStatementLine({l.left(4), l.mid(4, 4), l.mid(8)});
        longs << longStatementLine({l, l.split(QLatin1Char(' ')).mid(0, 5)});
        information << informationLine(n % 120, l);
        questions << questionLine(n, n / 10, l);
        items << cuesgmItemLine(n % 12 - 1, n % 11, l);
        subjects << subjectLine(n, n / 10, l);
        if (i < webPages)
            use(webPage(WebSite(n % 5), l).toString());
    }
    fillProfessions(guideLatin1Lines(professions), fresh<ProfessionTable>(), ProfessionReading::Degrees);
    fillActivities(guideLatin1Lines(activities), fresh<ActivityTable>());
    fillShortStatements(guideLatin1Lines(shorts), fresh<ShortStatementTable>());
    fillLongStatements(guideLatin1Lines(longs), fresh<LongStatementTable>());
    fillPadded(guideLatin1Lines(information + questions + subjects), fresh<Table60>(), 60);
    fillCuesgm(guideLatin1Lines(items), fresh<Table75>());
    // The bytes as the members of the three records' groups, as far as
    // twice what a group holds.
    auto &records = fresh<std::array<GroupMembers, 3>>();
    for (qsizetype i = 0; i < bytes.size() && i < 2 * datgrubSize; ++i)
        records[size_t(i % 3)][size_t(1 + (i / 3) % datgrubGroups)].append(quint8(bytes[i]));
    ItineraryGroups &groups = fresh<ItineraryGroups>();
    if (fillItineraryGroups(writeItineraryGroups(records), groups))
        for (int record = 0; record <= 4; ++record)
            for (int g = 0; g <= datgrubGroups + 1; ++g)
                use(groups.members(record, g).size());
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

// A reader's number is the first byte of its inputs and never changes, so
// that a kept input goes on meaning what it meant: 0 to byteReaderTotal - 1
// are the byte parsers, the file readers follow, and a reader added later
// takes the next free number. A byte that names no reader runs nothing.
struct FileReader {
    int number;
    const char *file;
    bool language; // in the language folder
    void (*run)();
};

constexpr FileReader fileReaders[] = {
    {37, "ajustes", false, readAndWriteSettings},
    {38, "textos", true, readTexts},
    {39, "chica.bmp", false, readPictures},
    {40, "parte", false, readPictures},
    {41, "mapa", false, readPictures},
    {42, "mapac", false, readPictures},
    {43, "marcoar", false, readPictures},
    // The main menu's pictures, read as it reads them.
    {44, "imagen", false, [] {
         QByteArray bytes;
         if (readDataFile(QStringLiteral("imagen"), &bytes))
             use(readPicture(bytes).width());
     }},
    {45, "puntos3", false, [] {
         if (loadRegionGrids()) {
             lookUpRegionGrids();
             roundTripRegionGrids();
         }
     }},
    {46, "informa_l", true, [] { loadPaddedBytes(languagePath(QStringLiteral("informa_l")), startupTables().informaL, 60); }},
    {47, "comarcas", false, [] { loadHigherScreenFiles(); lookUpComarcas(); roundTripComarcas(); }},
    {48, "comarcasm", false, [] { loadHigherScreenFiles(); lookUpComarcas(); roundTripComarcas(); }},
    {49, "comunida", false, [] { loadComunida(); lookUpCommunities(); }},
    {50, "lu1", false, [] { for (int set = 1; set <= placeSets; ++set) loadPlaceSet(set); }},
    {51, "lu2", false, [] { loadPlaceSet(2); loadBasicScreen(); prepareCodedPlaceTables(); }},
    {52, "lu4", false, [] { loadPlaceSet(4); prepareCodedPlaceTables(); }},
    {53, "datluggs", false, [] {
         loadDatfps();
         const bool loaded = loadDatluggs();
         lookUpTitlesAtPlace(placeData().datluggs);
         if (loaded)
             roundTripTitlesAtPlace(placeData().datluggs);
     }},
    {54, "datlugbas", false, [] { loadBasicScreen(); lookUpTitlesAtPlace(placeData().datlugbas); }},
    {55, "materiasp", true, [] { loadSubjects(); }},
    {56, "carreran", true, [] {
         loadDegreesLanguageFiles();
         prepareDegreesLanguageTables();
     }},
    {57, "carrenue", true, [] { loadSpecificNames(); }},
    {58, "carreranb", true, [] { loadSubgroups(); }},
    {59, "otros", true, [] { loadOtherStudies(); }},
    {60, "asignaot", true, [] { loadOtherStudiesDescriptions(); }},
    {61, "lugar", false, [] { loadUniversities(); lookUpUniversities(); }},
    {62, "comuint", false, [] { loadCommunityAddresses(); lookUpUniversities(); }},
    {63, "datcarn", false, [] { loadPlaces(); }},
    {64, "datcarnue", false, [] { loadPlaceNames(); }},
    {65, "datgrados", false, [] {
         if (loadTitleRecords())
             roundTripTitleRecords();
         loadDegreesCommonFiles();
     }},
    {66, "dobles", false, [] {
         // Codes are looked up in the titles, so give it some.
         UniversityData &d = universityData();
         for (int t = 1; t <= 40; ++t)
             d.title[size_t(t)][FieldCode] = 3 * t;
         d.carreran.count = 40;
         loadDoubleDegrees();
     }},
    {67, "artesplas", true, [] { loadArtFile(ArtKind::PlasticArts); }},
    {68, "master.txt", true, [] { loadMasters(); }},
    {69, "grados.txt", true, [] {
         UniversityData &d = universityData();
         d.carreran.count = 5;
         for (int t = 1; t <= 5; ++t)
             d.title[size_t(t)][FieldCode] = t * 7;
         for (int t = 0; t <= 6; ++t)
             use(int(titleDescription(t).size()));
     }},
    {70, "fp", true, [] {
         loadFp(); loadReqfp(); loadAsignafp();
         lookUpTitleFile(vocationalData().fp);
         loadStatisticsScreen();
     }},
    {71, "fp2", true, [] { loadItinerariesScreen(); lookUpTitleFile(vocationalData().fp2); }},
    {72, "fpba", true, [] { loadBasicScreen(); }},
    {73, "asignafp", true, [] {
         loadFp(); loadReqfp();
         if (loadAsignafp())
             roundTripGrouped(vocationalData().asignafp);
     }},
    {74, "reqfp", true, [] { loadFp(); loadReqfp(); loadAsignafp(); }},
    {75, "fps", true, [] { loadFps(); }},
    {76, "certifica", true, [] { loadCertificatesScreen(); }},
    {77, "certificah", true, [] { loadCertificatesScreen(); }},
    {78, "familias", true, [] { loadFamilias(); loadStatisticsScreen(); }},
    {79, "datfps", false, [] {
         if (loadDatfps()) {
             lookUpHigherRows();
             roundTripRows(vocationalData().datfps);
         }
     }},
    {80, "datfpm", false, [] {
         if (loadDatfpm()) {
             lookUpIntermediateRows();
             roundTripRows(vocationalData().datfpm);
         }
     }},
    {81, "fami_estad.txt", false, [] {
         loadStatisticsScreen();
         readFamilyStatistics(writeFamilyStatistics(vocationalStatistics().familyStatistics));
     }},
    {82, "itinerar", true, [] {
         loadDegreesItineraries(); loadActivitiesRaw(); loadProfessions(ProfessionReading::Degrees);
         loadEsoQuestions(); loadIntermediateQuestionnaire(); loadItineraryTexts();
     }},
    {83, "activida", true, [] { loadDegreesItineraries(); loadActivitiesRaw(); loadProfessions(ProfessionReading::Degrees); loadQuestionnaireScreen(); }},
    {84, "profesio", true, [] { loadDegreesItineraries(); loadActivitiesRaw(); loadProfessions(ProfessionReading::Degrees); loadQuestionnaireScreen(); }},
    {85, "datgrub", false, [] { loadItineraryGroups(); }},
    {86, "cualidad", true, [] { loadAdviceScreen(); }},
    {87, "cuestion", true, [] { loadEsoQuestions(); loadIntermediateQuestionnaire(); loadItineraryTexts(); }},
    {88, "cuesgm", true, [] { loadEsoQuestions(); loadIntermediateQuestionnaire(); loadItineraryTexts(); }},
    {89, "fracortas", true, [] { loadQuestionnaireScreen(); }},
    {90, "fralargas", true, [] { loadQuestionnaireScreen(); }},
    {91, "interes", true, [] { loadAdviceScreen(); }},
    {92, "materias", true, [] { loadItinerarySubjects(); loadInformationLines(); }},
    {93, "informa", true, [] { loadItinerarySubjects(); loadInformationLines(); }},
    {94, "asignagm", true, [] { loadFp2(); loadAsignagm(); }},
    {95, "asignaba", true, [] { loadFpba(); loadAsignaba(); }},
    {96, "textos", true, startUp},
    {97, "datluggm", false, [] { loadItinerariesScreen(); lookUpTitlesAtPlace(placeData().datluggm); }},
    {98, "profesio", true, writeAndReadGuideFiles},
    // The title catalogue's load list, one file at a time.
    {99, "fp2", true, [] { loadCatalogueScreen(); lookUpCatalogue(); }},
    {100, "asignagm", true, [] { loadCatalogueScreen(); lookUpTitlePaths(vocationalData().fp2, vocationalData().asignagm); }},
    {101, "datfpm", false, [] { loadCatalogueScreen(); lookUpCatalogue(); }},
    {102, "fpba", true, [] { loadCatalogueScreen(); lookUpCatalogue(); }},
    {103, "asignaba", true, [] { loadCatalogueScreen(); lookUpCatalogue(); }},
    {104, "informa", true, [] { loadCatalogueScreen(); lookUpTitlePaths(vocationalData().fp2, vocationalData().asignagm); }},
    {105, "certifica", true, [] { loadCatalogueScreen(); lookUpCatalogue(); }},
    {106, "certificah", true, [] { loadCatalogueScreen(); lookUpCatalogue(); }},
    {107, "familias", true, [] { loadFamilias(); loadCatalogueScreen(); lookUpCatalogue(); }},
    // The intermediate screen's load list, with neither of the screens it
    // borrows from created.
    {108, "fp2", true, [] { loadIntermediateScreenFiles(); lookUpTitlePaths(vocationalData().fp2, vocationalData().asignagm); }},
    {109, "datluggm", false, [] { loadIntermediateScreenFiles(); lookUpTitlesAtPlace(placeData().datluggm); }},
    {110, "comarcasm", false, [] { loadIntermediateScreenFiles(); lookUpComarcas(); }},
    {111, "fps", true, [] { loadIntermediateScreenFiles(); }},
    {112, "cuesgm", true, [] { loadIntermediateScreenFiles(); }},
    {113, "lu4", false, [] { loadIntermediateScreenFiles(); lookUpCommunities(); }},
    // The degree descriptions, from the language folder or, without one
    // there, the common folder; and the higher titles' paths.
    {114, "grados.txt", true, [] { loadDescriptions(); lookUpTitleProfiles(); }},
    {115, "grados.txt", false, [] { loadDescriptions(); lookUpTitleProfiles(); }},
    {116, "asignafp", true, [] { loadFp(); loadAsignafp(); lookUpTitlePaths(vocationalData().fp, vocationalData().asignafp); }},
};
constexpr int fileReaderCount = int(sizeof(fileReaders) / sizeof(fileReaders[0]));

constexpr bool numbersAreFixed()
{
    for (int i = 0; i < fileReaderCount; ++i) {
        if (fileReaders[i].number < byteReaderTotal || fileReaders[i].number > 255)
            return false;
        for (int j = 0; j < i; ++j)
            if (fileReaders[j].number == fileReaders[i].number)
                return false;
    }
    return true;
}
static_assert(numbersAreFixed(), "each file reader has a number of its own, after the byte parsers'");

const FileReader *fileReaderNumbered(int number)
{
    for (const FileReader &r : fileReaders)
        if (r.number == number)
            return &r;
    return nullptr;
}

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
    // start-up expects. Every input creates and removes a file there, which
    // on a disk's file system cost more than the reading itself: the folder
    // is in memory where the system has such a place.
    const QString shared = QStringLiteral("/dev/shm");
    const QFileInfo inMemory(shared);
    static QTemporaryDir program((inMemory.isDir() && inMemory.isWritable() ? shared : QDir::tempPath())
                                 + QStringLiteral("/sendera-fuzz-XXXXXX"));
    const QString data = program.path() + QLatin1Char('/') + QString::fromLatin1(dataFolderName);
    QDir(data).mkpath(QStringLiteral("cas"));
    QDir::setCurrent(data);
}

bool fuzzReaderNamed(const std::uint8_t *data, std::size_t size)
{
    return size >= 1 && (data[0] < byteReaderTotal || fileReaderNumbered(data[0]));
}

void fuzzOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return;
    if (!fuzzReaderNamed(data, size))
        return;
    fuzzInitialise();
    resetDataStore();
    const QByteArray content(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] < byteReaderTotal) {
        fuzzByteReader(data[0], content);
        return;
    }
    const FileReader &reader = *fileReaderNumbered(data[0]);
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
    for (const FileReader &r : fileReaders) {
        QFile in(QDir(dataFolder).filePath(fileOf(r)));
        if (!in.open(QIODevice::ReadOnly))
            continue;
        QFile out(QDir(outFolder).filePath(QStringLiteral("seed-%1-%2").arg(r.number, 3, 10, QLatin1Char('0')).arg(QLatin1String(r.file))));
        if (!out.open(QIODevice::WriteOnly))
            continue;
        out.putChar(char(r.number));
        out.write(in.readAll());
        ++written;
    }
    return written;
}
