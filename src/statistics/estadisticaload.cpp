#include "estadisticaload.h"

#include "vocfiles.h"

namespace sendera {

bool loadStatisticsScreen()
{
    bool ok = loadStatisticsFamilies(); // familias, own reading
    ok = loadFamilyStatistics() && ok;  // fami_estad.txt
    ok = loadStatisticsTitles() && ok;  // fp, own reading
    return ok;
}

} // namespace sendera
