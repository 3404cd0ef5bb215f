#include "compiler.h"

#include "textops.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace senderac {

void Problems::add(const QString &file, int line, const QString &message)
{
    list_.append(line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message)
                          : QStringLiteral("%1: %2").arg(file, message));
}

void Problems::print() const
{
    for (const QString &p : list_)
        std::fprintf(stderr, "%s\n", p.toLocal8Bit().constData());
}

bool toLatin1(const QString &text, QByteArray *out) { return sendera::utf8ToLatin1(text, out); }

Build::Build(const QDir &source, const QDir &output, Problems &problems)
    : source_(source), output_(output), problems_(problems)
{
}

bool Build::sourceExists(const QString &relative) const { return QFileInfo::exists(source_.filePath(relative)); }

QList<SourceLine> Build::readSource(const QString &relative)
{
    QFile f(source_.filePath(relative));
    if (!f.open(QIODevice::ReadOnly)) {
        error(QStringLiteral("data/") + relative, 0, QStringLiteral("source file missing"));
        return {};
    }
    const QByteArrayList lines = sendera::splitLines(f.readAll());
    QList<SourceLine> out;
    out.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        QString text = QString::fromUtf8(lines[i]);
        if (i == 0 && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        out.append({text, i + 1});
    }
    return out;
}

QList<SourceLine> Build::readSourceRecords(const QString &relative)
{
    QList<SourceLine> out;
    for (const SourceLine &l : readSource(relative)) {
        if (l.text.trimmed().isEmpty() || l.text.startsWith(QLatin1Char('#')))
            continue;
        out.append(l);
    }
    return out;
}

static bool saveFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

void Build::writeText(const QString &outputRelative, const QList<OutputLine> &lines)
{
    QByteArray bytes;
    for (const OutputLine &l : lines) {
        QByteArray latin1;
        if (!toLatin1(l.text, &latin1)) {
            QString bad;
            for (QChar c : l.text)
                if (c.unicode() > 0xFF) {
                    bad = c;
                    break;
                }
            error(l.sourceFile.isEmpty() ? outputRelative : l.sourceFile, l.sourceLine,
                  QStringLiteral("character '%1' (U+%2) cannot be written in Latin-1")
                      .arg(bad)
                      .arg(bad.isEmpty() ? 0 : bad.at(0).unicode(), 4, 16, QLatin1Char('0')));
        }
        if (latin1.contains('\n') || latin1.contains('\r'))
            error(l.sourceFile.isEmpty() ? outputRelative : l.sourceFile, l.sourceLine,
                  QStringLiteral("a line may not hold a line break"));
        bytes += latin1;
        bytes += '\n';
    }
    if (!saveFile(output_.filePath(outputRelative), bytes))
        error(outputRelative, 0, QStringLiteral("cannot write the output file"));
}

void Build::textFile(const QString &sourceRelative, const QString &outputRelative)
{
    QList<OutputLine> out;
    for (const SourceLine &l : readSource(sourceRelative))
        out.append({l.text, QStringLiteral("data/") + sourceRelative, l.line});
    writeText(outputRelative, out);
}

void Build::writeBinary(const QString &outputRelative, const QByteArray &bytes)
{
    if (!saveFile(output_.filePath(outputRelative), bytes))
        error(outputRelative, 0, QStringLiteral("cannot write the output file"));
}

void Build::writeImage(const QString &outputRelative, const QImage &image)
{
    const QString path = output_.filePath(outputRelative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !image.convertToFormat(QImage::Format_RGB888).save(&f, "BMP") || !f.commit())
        error(outputRelative, 0, QStringLiteral("cannot write the picture"));
}

Validate::Validate(const QDir &folder, Problems &problems) : folder_(folder), problems_(problems) {}

bool Validate::exists(const QString &relative) const { return QFileInfo::exists(folder_.filePath(relative)); }

QByteArray Validate::read(const QString &relative, bool *ok)
{
    QFile f(folder_.filePath(relative));
    if (!f.open(QIODevice::ReadOnly)) {
        problem(relative, 0, QStringLiteral("file missing"));
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return f.readAll();
}

QList<QByteArray> Validate::readLines(const QString &relative, bool *ok)
{
    QList<QByteArray> out;
    for (const QByteArray &l : sendera::splitLines(read(relative, ok)))
        out.append(sendera::latin1ToUtf8(l));
    return out;
}

} // namespace senderac
