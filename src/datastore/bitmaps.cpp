#include "bitmaps.h"

#include "datafiles.h"
#include "loaders.h"
#include "platform.h"
#include "startup.h"
#include "state.h"

#include <QFile>
#include <QtEndian>

namespace sendera {

namespace {
ProcessState<SharedBitmaps> bitmaps;
} // namespace

SharedBitmaps &sharedBitmaps() { return bitmaps.get(); }

namespace {
quint32 le32(const uchar *p) { return qFromLittleEndian<quint32>(p); }
quint16 le16(const uchar *p) { return qFromLittleEndian<quint16>(p); }

// An uncompressed 24-bit BMP (rows bottom-up, or top-down for a negative
// height) as an RGB32 image, the form the screens draw without conversion;
// null for any other kind of file. The image readers give the same image,
// but their set-up costs more than reading all the start-up pictures.
QImage readPlainBmp(const QByteArray &bytes)
{
    constexpr int fileHeader = 14;
    constexpr int infoHeader = 40;
    if (bytes.size() < fileHeader + infoHeader || !bytes.startsWith("BM"))
        return {};
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 offset = le32(p + 10);
    const uchar *info = p + fileHeader;
    const auto width = qint32(le32(info + 4));
    const auto height = qint32(le32(info + 8));
    if (le32(info) < quint32(infoHeader) || le16(info + 12) != 1 || le16(info + 14) != 24 || le32(info + 16) != 0
        || width <= 0 || width > 32768 || height == 0 || height < -32768 || height > 32768)
        return {};
    const int rows = qAbs(height);
    const qsizetype stride = (qsizetype(width) * 3 + 3) / 4 * 4;
    if (offset < quint32(fileHeader + infoHeader) || qsizetype(offset) + stride * rows > bytes.size())
        return {};
    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < rows; ++y) {
        const uchar *src = p + offset + stride * (height > 0 ? rows - 1 - y : y);
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x, src += 3)
            dst[x] = qRgb(src[2], src[1], src[0]);
    }
    if (const auto x = qint32(le32(info + 24)); x > 0)
        image.setDotsPerMeterX(x);
    if (const auto y = qint32(le32(info + 28)); y > 0)
        image.setDotsPerMeterY(y);
    return image;
}

// The maps have their own short message; the other pictures are reported
// with the loaders' text so a broken installation never ends in silence.
void loadBitmap(QImage &into, const char *file, bool isMap)
{
    const QString path = QString::fromLatin1(file);
    QFile f(path);
    into = f.open(QIODevice::ReadOnly) ? readPicture(readAtMost(f, dataFileSizeLimit), "BMP") : QImage();
    if (!into.isNull())
        return;
    if (isMap) {
        platform().messageBox(QStringLiteral("Faltan ficheros"));
        dataStore().startupFailed = true;
    } else {
        reportMissingFile(path, Report::Startup);
    }
}
} // namespace

// False for a BMP whose pixels end before its header says: the image
// readers would give the part that is there over a black rest.
bool bmpIsWhole(const QByteArray &bytes)
{
    constexpr int headers = 14 + 16;
    if (!bytes.startsWith("BM"))
        return true; // not a BMP: its own reader judges it
    if (bytes.size() < headers)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 offset = le32(p + 10);
    const uchar *info = p + 14;
    qint64 pixels = 0;
    if (le32(info) == 12) { // the old core header: 16-bit sizes, never compressed
        pixels = (qint64(le16(info + 4)) * le16(info + 10) + 31) / 32 * 4 * le16(info + 6);
    } else {
        if (bytes.size() < 14 + 40)
            return false;
        const qint64 width = qAbs(qint64(qint32(le32(info + 4))));
        const qint64 height = qAbs(qint64(qint32(le32(info + 8))));
        if (width > 65535 || height > 65535)
            return false; // no picture of the data folder is near that size
        const quint32 compression = le32(info + 16);
        if (compression == 0 || compression == 3 || compression == 6)
            pixels = (width * le16(info + 14) + 31) / 32 * 4 * height;
        else
            pixels = le32(info + 20); // compressed: the stored size
    }
    return offset + pixels <= bytes.size();
}

QImage readPicture(const QByteArray &bytes, const char *format)
{
    if (QImage plain = readPlainBmp(bytes); !plain.isNull())
        return plain;
    if (!bmpIsWhole(bytes))
        return {};
    return QImage::fromData(bytes, format);
}

void loadSharedBitmaps()
{
    SharedBitmaps &b = sharedBitmaps();
    loadBitmap(b.startPicture, "chica.bmp", false);
    loadBitmap(b.menuTile, "parte", false);
    loadBitmap(b.helicopter, "heli.bmp", false);
    loadBitmap(b.mapSpain, "mapa", true);
    loadBitmap(b.mapComarcas, "mapac", true);
    loadBitmap(b.mapMadrid, "mapam", true);
    loadBitmap(b.floorTile, "suelo", false);
    loadBitmap(b.frameRight, "marcod", false);
    loadBitmap(b.frameLeft, "marcoi", false);
    loadBitmap(b.frameTop, "marcoar", false);
}

const std::array<QPoint, 20> &regionPositions()
{
    static const std::array<QPoint, 20> positions = [] {
        static constexpr int xy[19][2] = {{102, 141}, {156, 73}, {82, 41},  {221, 100}, {204, 162},
                                          {111, 42},  {128, 108}, {100, 68}, {188, 64},  {77, 111},
                                          {58, 49},   {131, 60}, {114, 89}, {148, 133}, {143, 52},
                                          {160, 107}, {130, 47}, {83, 171}, {136, 174}};
        std::array<QPoint, 20> p{};
        for (int r = 1; r <= 19; ++r)
            p[size_t(r)] = QPoint(xy[r - 1][0], xy[r - 1][1]);
        return p;
    }();
    return positions;
}

void fillRegionPositions() { sharedBitmaps().regionPosition = regionPositions(); }

} // namespace sendera
