#include "state.h"

namespace sendera {

// The data store's own values stay through a release of the tables: the
// program's end still reads where its folder was and whether it failed.
DataStoreState &dataStore()
{
    static DataStoreState state;
    return state;
}

QString languageFolderFor(int code)
{
    switch (code) {
    case 0: return QStringLiteral("cas/");
    case 1: return QStringLiteral("catVal/");
    case 2: return QStringLiteral("galego/");
    case 3: return QStringLiteral("euskera/");
    default: return QString();
    }
}

} // namespace sendera
