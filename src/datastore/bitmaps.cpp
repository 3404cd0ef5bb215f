#include "bitmaps.h"

#include "datafiles.h"
#include "loaders.h"
#include "platform.h"
#include "startup.h"
#include "state.h"

#include <QtEndian>

#include <future>
#include <memory>
#include <system_error>
#include <vector>

namespace sendera {

namespace {
quint32 le32(const uchar *p) { return qFromLittleEndian<quint32>(p); }
quint16 le16(const uchar *p) { return qFromLittleEndian<quint16>(p); }

// Where an uncompressed 24-bit BMP keeps its pixels (rows bottom-up, or
// top-down for a negative height).
struct PlainBmp {
    int width = 0;
    int rows = 0;
    bool topDown = false;
    qsizetype offset = 0;
    qsizetype stride = 0;
    qint32 dotsPerMeterX = 0;
    qint32 dotsPerMeterY = 0;
};

// False for any other kind of file, or one whose pixels end early.
bool parsePlainBmp(const QByteArray &bytes, PlainBmp *bmp)
{
    constexpr int fileHeader = 14;
    constexpr int infoHeader = 40;
    if (bytes.size() < fileHeader + infoHeader || !bytes.startsWith("BM"))
        return false;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 offset = le32(p + 10);
    const uchar *info = p + fileHeader;
    const auto width = qint32(le32(info + 4));
    const auto height = qint32(le32(info + 8));
    if (le32(info) < quint32(infoHeader) || le16(info + 12) != 1 || le16(info + 14) != 24 || le32(info + 16) != 0
        || width <= 0 || width > 32768 || height == 0 || height < -32768 || height > 32768)
        return false;
    const int rows = qAbs(height);
    const qsizetype stride = (qsizetype(width) * 3 + 3) / 4 * 4;
    if (offset < quint32(fileHeader + infoHeader) || qsizetype(offset) + stride * rows > bytes.size())
        return false;
    *bmp = {width, rows, height < 0, qsizetype(offset), stride, qint32(le32(info + 24)), qint32(le32(info + 28))};
    return true;
}

// An RGB32 image of the BMP's size, its pixels not yet written; null when
// there is no memory for it.
QImage plainBmpImage(const PlainBmp &bmp)
{
    QImage image(bmp.width, bmp.rows, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    if (bmp.dotsPerMeterX > 0)
        image.setDotsPerMeterX(bmp.dotsPerMeterX);
    if (bmp.dotsPerMeterY > 0)
        image.setDotsPerMeterY(bmp.dotsPerMeterY);
    return image;
}

// The BMP's pixels into the image's RGB32 rows. A pixel's blue, green and
// red bytes read as one little-endian word are already the RGB32 value but
// for its top byte; the row's last pixel is read byte by byte, so no read
// goes past the row.
void convertPlainBmp(const uchar *file, const PlainBmp &bmp, uchar *bits, qsizetype bytesPerLine)
{
    for (int y = 0; y < bmp.rows; ++y) {
        const uchar *src = file + bmp.offset + bmp.stride * (bmp.topDown ? y : bmp.rows - 1 - y);
        auto *dst = reinterpret_cast<QRgb *>(bits + bytesPerLine * y);
        for (int x = 0; x < bmp.width - 1; ++x, src += 3)
            dst[x] = 0xFF000000u | qFromLittleEndian<quint32>(src);
        dst[bmp.width - 1] = qRgb(src[2], src[1], src[0]);
    }
}

// The start-up pictures' pixels are converted on a second thread while the
// start goes on (the GUI's set-up takes about as long); the first use of
// the shared bitmaps waits for them. The files stay mapped until then.
struct PixelConversion {
    const uchar *file;
    PlainBmp bmp;
    uchar *bits;
    qsizetype bytesPerLine;
};
struct PendingPictures {
    std::vector<std::unique_ptr<MappedDataFile>> files;
    std::vector<PixelConversion> conversions;
    std::future<void> done;
};
PendingPictures pending;

void convertAll(const std::vector<PixelConversion> &conversions)
{
    for (const PixelConversion &c : conversions)
        convertPlainBmp(c.file, c.bmp, c.bits, c.bytesPerLine);
}

void finishPictures()
{
    if (pending.done.valid())
        pending.done.get();
    else
        convertAll(pending.conversions); // none, unless no thread could start
    pending.conversions.clear();
    pending.files.clear();
}

// Registered before the bitmaps, so a release waits for the conversion
// before their images go.
const TableRegistration pendingReset(finishPictures);
ProcessState<SharedBitmaps> bitmaps;
} // namespace

SharedBitmaps &sharedBitmaps()
{
    if (!pending.files.empty())
        finishPictures();
    return bitmaps.get();
}

namespace {
// An uncompressed 24-bit BMP as an RGB32 image, the form the screens draw
// without conversion; null for any other kind of file. The image readers
// give the same image, but their set-up costs more than reading all the
// start-up pictures.
QImage readPlainBmp(const QByteArray &bytes)
{
    PlainBmp bmp;
    if (!parsePlainBmp(bytes, &bmp))
        return {};
    QImage image = plainBmpImage(bmp);
    if (!image.isNull())
        convertPlainBmp(reinterpret_cast<const uchar *>(bytes.constData()), bmp, image.bits(), image.bytesPerLine());
    return image;
}

// The maps have their own short message; the other pictures are reported
// with the loaders' text so a broken installation never ends in silence.
// A plain BMP's pixels are left to the pending conversion.
void loadBitmap(QImage &into, const char *file, bool isMap)
{
    const QString path = QString::fromLatin1(file);
    auto f = std::make_unique<MappedDataFile>(path);
    PlainBmp bmp;
    if (!f->isOpen()) {
        into = QImage();
    } else if (parsePlainBmp(f->bytes(), &bmp)) {
        into = plainBmpImage(bmp);
        if (!into.isNull()) {
            pending.conversions.push_back(
                {reinterpret_cast<const uchar *>(f->bytes().constData()), bmp, into.bits(), into.bytesPerLine()});
            pending.files.push_back(std::move(f));
        }
    } else {
        into = readPicture(f->bytes(), "BMP");
    }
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
    if (pending.conversions.empty())
        return;
    try {
        pending.done = std::async(std::launch::async, convertAll, std::cref(pending.conversions));
    } catch (const std::system_error &) {
        // No thread: the first use converts them.
    }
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

// The positions need not wait for the pictures.
void fillRegionPositions() { bitmaps.get().regionPosition = regionPositions(); }

} // namespace sendera
