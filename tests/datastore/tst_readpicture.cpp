// Pictures of the data folder: the direct reading of plain 24-bit BMP files
// must give the image the image readers give, and anything else must still
// be read by them.

#include "loaders.h"

#include <QBuffer>
#include <QPainter>
#include <QTest>
#include <QtEndian>

using namespace sendera;

namespace {
// A picture with a different colour in every pixel, so any mix-up of rows,
// columns or channels shows.
QImage pattern(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y) & 0xFF, (y * 53 + 7) & 0xFF, (x * 11 + y * 3) & 0xFF));
    return image.convertToFormat(format);
}

QByteArray bmp(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The same file with its rows stored top-down (a negative height).
QByteArray topDown(const QByteArray &bottomUp)
{
    QByteArray bytes = bottomUp;
    auto *p = reinterpret_cast<uchar *>(bytes.data());
    const quint32 offset = qFromLittleEndian<quint32>(p + 10);
    const qint32 width = qFromLittleEndian<qint32>(p + 18);
    const qint32 height = qFromLittleEndian<qint32>(p + 22);
    const qsizetype stride = (qsizetype(width) * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(p + offset + stride * y, bottomUp.constData() + offset + stride * (height - 1 - y), size_t(stride));
    qToLittleEndian<qint32>(-height, p + 22);
    return bytes;
}
} // namespace

class ReadPicture : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheImageReaders_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Widths 1 to 5 cover every amount of row padding.
        for (int w = 1; w <= 5; ++w)
            QTest::addRow("24-bit, width %d", w) << bmp(pattern(w, 3));
        QTest::newRow("24-bit, map size") << bmp(pattern(281, 196));
        QTest::newRow("24-bit, top-down") << topDown(bmp(pattern(7, 5)));
        // Not for the direct reading: left to the image readers.
        QTest::newRow("8-bit palette") << bmp(pattern(6, 4, QImage::Format_Indexed8));
        QTest::newRow("1-bit") << bmp(pattern(9, 2, QImage::Format_Mono));
        // Broken files: never read beyond the bytes, and no image where the
        // readers give none.
        const QByteArray good = bmp(pattern(10, 10));
        QByteArray hugeWidth = good;
        qToLittleEndian<qint32>(1 << 30, reinterpret_cast<uchar *>(hugeWidth.data()) + 18);
        QByteArray hugeHeight = good;
        qToLittleEndian<qint32>(-(1 << 30), reinterpret_cast<uchar *>(hugeHeight.data()) + 22);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << good.left(54);
        QTest::newRow("width beyond the data") << hugeWidth;
        QTest::newRow("height beyond the data") << hugeHeight;
        QTest::newRow("not a picture") << QByteArray("Faltan ficheros");
    }
    void sameAsTheImageReaders()
    {
        QFETCH(QByteArray, bytes);
        const QImage expected = QImage::fromData(bytes, "BMP");
        const QImage image = readPicture(bytes, "BMP");
        QCOMPARE(image.isNull(), expected.isNull());
        if (expected.isNull())
            return;
        QCOMPARE(image.size(), expected.size());
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(image.dotsPerMeterX(), expected.dotsPerMeterX());
        QCOMPARE(image.dotsPerMeterY(), expected.dotsPerMeterY());
    }

    // A file cut short is no picture, though the image readers would give its
    // rows over a black rest.
    void cutShortIsNoPicture_data()
    {
        QTest::addColumn<QByteArray>("whole");
        QTest::addColumn<int>("cut");
        QTest::newRow("24-bit, half") << bmp(pattern(10, 10)) << 160;
        QTest::newRow("24-bit, last byte") << bmp(pattern(10, 10)) << 1;
        QTest::newRow("8-bit palette") << bmp(pattern(16, 8, QImage::Format_Indexed8)) << 20;
        QTest::newRow("1-bit") << bmp(pattern(64, 8, QImage::Format_Mono)) << 8;
    }
    void cutShortIsNoPicture()
    {
        QFETCH(QByteArray, whole);
        QFETCH(int, cut);
        QVERIFY(!readPicture(whole, "BMP").isNull());
        const QByteArray part = whole.left(whole.size() - cut);
        QVERIFY(!QImage::fromData(part, "BMP").isNull()); // what the readers alone accept
        QVERIFY(readPicture(part, "BMP").isNull());
        QVERIFY(readPicture(part).isNull());
    }

    void plainBmpDrawsWithoutConversion()
    {
        const QByteArray bytes = bmp(pattern(4, 4));
        // The kind of file the data compiler writes, read directly above.
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));
        QCOMPARE(readPicture(bytes).format(), QImage::Format_RGB32);
    }

};

QTEST_GUILESS_MAIN(ReadPicture)
#include "tst_readpicture.moc"
