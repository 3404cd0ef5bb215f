#pragma once
// The data compiler: turns the readable UTF-8 sources of data/ into the data
// folder in its exact Latin-1 and binary layouts, and validates a built folder.
//
// Each topic is one module (a .cpp file here) with a build step and a
// validation step, listed in modules.cpp.

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace senderac {

// One line of a source file, with where it came from.
struct SourceLine {
    QString text;
    int line = 0; // from 1
};

// One line of an output text file and the source line that produced it (for
// error messages; line 0 when generated).
struct OutputLine {
    QString text;
    QString sourceFile;
    int sourceLine = 0;
};

class Problems {
public:
    void add(const QString &file, int line, const QString &message);
    int count() const { return int(list_.size()); }
    void print() const;

private:
    QStringList list_;
};

class Build {
public:
    Build(const QDir &source, const QDir &output, Problems &problems);

    const QDir &sourceDir() const { return source_; }
    const QDir &outputDir() const { return output_; }
    Problems &problems() { return problems_; }
    void error(const QString &file, int line, const QString &message) { problems_.add(file, line, message); }

    // Every line of a UTF-8 source (relative to data/), terminators removed.
    // A missing source is an error; returns an empty list then.
    QList<SourceLine> readSource(const QString &relative);
    // The same without "#" comment lines and blank lines.
    QList<SourceLine> readSourceRecords(const QString &relative);
    bool sourceExists(const QString &relative) const;

    // Writes a Latin-1 text file (relative to the output folder), one line
    // each, LF-terminated. A character that Latin-1 cannot hold is an error
    // naming the source line.
    void writeText(const QString &outputRelative, const QList<OutputLine> &lines);
    // Copies a UTF-8 source line for line into a Latin-1 output file.
    void textFile(const QString &sourceRelative, const QString &outputRelative);
    // Writes raw bytes.
    void writeBinary(const QString &outputRelative, const QByteArray &bytes);
    // Writes a picture as a 24-bit BMP.
    void writeImage(const QString &outputRelative, const QImage &image);

private:
    QDir source_;
    QDir output_;
    Problems &problems_;
};

class Validate {
public:
    Validate(const QDir &folder, Problems &problems);
    const QDir &folder() const { return folder_; }
    void problem(const QString &file, int line, const QString &message) { problems_.add(file, line, message); }
    // Reads a built file; a missing one is a problem (empty result, ok false).
    QByteArray read(const QString &relative, bool *ok = nullptr);
    // Reads a built Latin-1 text file as lines converted to UTF-8.
    QList<QByteArray> readLines(const QString &relative, bool *ok = nullptr);
    bool exists(const QString &relative) const;

private:
    QDir folder_;
    Problems &problems_;
};

struct Module {
    const char *name;
    void (*build)(Build &);
    void (*validate)(Validate &);
};

// All modules, in build order.
const QList<Module> &modules();

// Encodes UTF-8 text as Latin-1; false when a character has no Latin-1 form.
bool toLatin1(const QString &text, QByteArray *out);

} // namespace senderac
