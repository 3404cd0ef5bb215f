#include "readers_under_fuzz.h"

#include "comarcas.h"
#include "guidefiles.h"
#include "loaders.h"
#include "places.h"
#include "regiongrids.h"
#include "settings.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <array>

using namespace sendera;


void fuzzByteReader(int which, const QByteArray &content)
{
    const int extra = int(content.size() % 90);
    switch (which) {
    case 0: fillPadded(content, fresh<Table60>(), 1 + extra); return;
    case 1: fillPadded(content, fresh<Table75>(), 75); return;
    case 2: fillPaddedBytes(content, fresh<Table100>(), 60); return;
    case 3: fillPadded(content, fresh<Table120>(), 60); return;
    case 4: fillRaw(content, fresh<Table60>()); return;
    case 5: fillRaw(content, fresh<Table90>()); return;
    case 6: fillTrimmed(content, fresh<Table75>()); return;
    case 7: {
        auto lineOf = std::make_unique<std::array<int, 1101>>();
        fillDashList(content, fresh<Table60>(), lineOf->data(), 60);
        return;
    }
    case 8: fillGrouped(content, fresh<Groups25>(), 26, groupedWorkingLines25); return;
    case 9: fillGrouped(content, fresh<Groups50>(), 51, groupedWorkingLines50); return;
    case 10: fillRegionGrids(content, fresh<RegionGrids>()); return;
    case 11: applySettingsRecord(content); return;
    default: break;
    }
    which -= 12;
    switch (which) {
    case 0: fillSubjects(content, fresh<SubjectTable>()); break;
    case 1: fillUniversities(content, universityData()); break;
    case 2: fillCommunityAddresses(content, fresh<CommunityAddresses>()); break;
    case 3: {
        auto &titles = fresh<TitleRecords>();
        auto branch = std::make_unique<std::array<int, maxTitles + 1>>();
        fillTitleRecords(content, titles, *branch);
        break;
    }
    case 4:
        fillPlacePairs(content, universityData().placeUniversity, universityData().placeName);
        deriveSpecificNames(universityData());
        break;
    case 5: {
        // Codes 1..350 are titles 1..350, so that every code finds one.
        auto &titles = fresh<TitleRecords>();
        for (int t = 1; t <= maxTitles; ++t)
            (titles)[size_t(t)][FieldCode] = t;
        fillDoubleDegrees(content, fresh<DoubleDegrees>(), titles, maxTitles);
        break;
    }
    case 6: {
        QStringList page;
        findDescription(splitLines(content), int(content.size() % 1000), &page);
        convertLines(content);
        break;
    }
    case 7: fillProfessions(content, fresh<ProfessionTable>(), ProfessionReading::Degrees); break;
    case 8: fillProfessions(content, fresh<ProfessionTable>(), ProfessionReading::Questionnaire); break;
    case 9: fillActivities(content, fresh<ActivityTable>()); break;
    case 10: fillShortStatements(content, fresh<ShortStatementTable>()); break;
    case 11: fillLongStatements(content, fresh<LongStatementTable>()); break;
    case 12: fillItineraryGroups(content, fresh<ItineraryGroups>()); break;
    case 13:
        fillDegreesItineraries(content, fresh<Table60>());
        fillItineraryTexts(content, fresh<Table60>());
        fillCuesgm(content, fresh<Table75>());
        lineCode(content.left(4));
        break;
    case 14: fillComarcas(content, fresh<ComarcaTables>()); break;
    case 15: fillComarcasm(content, fresh<ComarcaTables>()); break;
    case 16: fillTitleFile(content, fresh<TitleFile>()); break;
    case 17: {
        auto &t60 = fresh<Table60>();
        fillPadded(content, t60, 60);
        renumberBasicTitles(t60, fresh<BasicGroups>());
        break;
    }
    case 18: {
        auto &t60 = fresh<Table60>();
        auto &t90 = fresh<Table90>();
        fillPadded(content, t60, 60);
        fillRaw(content, t90);
        renumberCertificates(t60, t90, fresh<CertificateHeads>());
        break;
    }
    case 19: fillFamilies(content, fresh<Table60>()); break;
    case 20: {
        auto &datfps = fresh<HigherTitleRows>();
        auto &datfpm = fresh<IntermediateTitleRows>();
        fillTitleRows(content, datfps);
        fillTitleRows(content, datfpm);
        for (int line = 0; line <= 201; ++line) {
            higherFamily(datfps, line);
            intermediateFamily(datfpm, line);
        }
        break;
    }
    case 21: {
        auto &atPlace = fresh<TitlesAtPlace>();
        if (fillTitlesAtPlace(content, atPlace))
            for (int set = 0; set <= placeSets + 1; ++set)
                atPlace.titles(set, 1 + int(content.size() % placeLines), placeLines);
        break;
    }
    case 22: {
        auto names = std::make_unique<std::array<QString, 27>>();
        readStatisticsTitles(content);
        readStatisticsFamilyNames(content, *names);
        break;
    }
    case 23: readFamilyStatistics(content); break;
    case 24: {
        // The higher screen's rewrite of the place sets, on arbitrary lines.
        auto codes = std::make_unique<PlaceCodes>();
        auto &t60 = fresh<Table60>();
        fillPadded(content, t60, 60);
        codeCatalanPlaces(t60, *codes);
        codeMadridPlaces(t60, *codes);
        blankMadridZoneColumn(t60);
        for (int line = 0; line <= t60.count + 1; ++line) {
            communityOfProvinceLine(t60, line);
            communityBase(t60, line % 21);
        }
        break;
    }
    }
}
