#include "regiongrids.h"

#include "datafiles.h"
#include "platform.h"
#include "shortstring.h"
#include "startup.h"
#include "state.h"

#include <QtEndian>

namespace sendera {

namespace {
template <size_t H>
int lookup(const std::array<std::array<std::uint8_t, H>, mapWidth + 1> &g, int x, int y, int maxValue)
{
    if (x < 1 || x > mapWidth || y < 1 || y >= int(H))
        return 0;
    const int v = g[size_t(x)][size_t(y)];
    return v <= maxValue ? v : 0;
}
} // namespace

int RegionGrids::community(int x, int y) const { return lookup(spain, x, y, 19); }
int RegionGrids::comarcaAt(int x, int y) const { return lookup(comarca, x, y, 41); }
int RegionGrids::zone(int x, int y) const { return lookup(madrid, x, y, 28); }

namespace {
ZeroedTable<RegionGrids> grids;
const TableRegistration gridsReset([] { grids.release(); });
} // namespace

RegionGrids &regionGrids() { return grids.get(); }

bool fillRegionGrids(const QByteArray &content, RegionGrids &grids)
{
    if (content.size() < regionGridFileSize)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(content.constData());
    for (int x = 1; x <= mapWidth; ++x) {
        const uchar *row = p + qsizetype(x - 1) * regionIntsPerRow * 4;
        auto lowByte = [row](int i) { return std::uint8_t(qFromLittleEndian<qint32>(row + (i - 1) * 4) & 0xFF); };
        for (int y = 1; y <= spainMapHeight; ++y)
            grids.spain[size_t(x)][size_t(y)] = lowByte(y);
        for (int y = 1; y <= detailMapHeight; ++y) {
            grids.comarca[size_t(x)][size_t(y)] = lowByte(spainMapHeight + y);
            grids.madrid[size_t(x)][size_t(y)] = lowByte(spainMapHeight + detailMapHeight + y);
        }
    }
    return true;
}

QByteArray writeRegionGrids(const RegionGrids &grids)
{
    QByteArray out(regionGridFileSize, '\0');
    auto *p = reinterpret_cast<uchar *>(out.data());
    for (int x = 1; x <= mapWidth; ++x) {
        uchar *row = p + qsizetype(x - 1) * regionIntsPerRow * 4;
        for (int y = 1; y <= spainMapHeight; ++y)
            qToLittleEndian<qint32>(grids.spain[size_t(x)][size_t(y)], row + (y - 1) * 4);
        for (int y = 1; y <= detailMapHeight; ++y) {
            qToLittleEndian<qint32>(grids.comarca[size_t(x)][size_t(y)], row + (spainMapHeight + y - 1) * 4);
            qToLittleEndian<qint32>(grids.madrid[size_t(x)][size_t(y)],
                                    row + (spainMapHeight + detailMapHeight + y - 1) * 4);
        }
    }
    return out;
}

bool loadRegionGrids()
{
    const MappedDataFile f(QStringLiteral("puntos3"));
    if (!f.isOpen() || !fillRegionGrids(f.bytes(), regionGrids())) {
        platform().messageBox(QStringLiteral("Faltan ficheros"));
        dataStore().startupFailed = true;
        return false;
    }
    return true;
}

} // namespace sendera
