#pragma once
// Getting into a degree, built from the loaded tables: the requirements page
// of a title (its cut-off marks summed up and the subjects that weigh for
// it), the titles whose cut-off mark reached a threshold with the
// universities concerned, and the weighting documents of the folder "pdf/"
// with the address each opens.

#include "univfiles.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>

namespace sendera {

// ---- Cut-off statistics --------------------------------------------------------

struct CutOffStatistic {
    enum class Outcome {
        None,     // no mark counts: the title has no statistic line
        Moderate, // average below 6.0
        High,     // average of 6.0 or more
    };
    Outcome outcome = Outcome::None;
    // Moderate only: some mark is above 6.0 and more than a fifth of the
    // marks are above 5.0.
    bool spread = false;
    int marks = 0;        // marks above 1.1 (10 means no cut-off mark)
    double average = 0.0; // in tenths; 0 when no mark counts
};

// The statistic of title t's cut-off marks. A title offered nowhere, or only
// where there is no cut-off mark, has none (no average is taken of nothing).
CutOffStatistic cutOffStatistic(const UniversityData &d, int title);
// Its lines on the requirements page: texts 720 and 722 for a moderate
// average, text 721 with the average in points ("6.0", "10.5") for a high one.
QStringList statisticLines(const CutOffStatistic &s);

// ---- The requirements page -----------------------------------------------------

// The lines of title t's weighting subjects: "<  " and the subject for each
// of its four weighting fields, in order, or the general note (text 55),
// which ends them. `listed` gets the subjects named.
QStringList weightingSubjectLines(const UniversityData &d, int title, QList<int> *listed = nullptr);
// The subjects and notes that also weigh for t's branch, leaving out those
// `listed` holds: text 727, then the branch's lines. Nothing for a branch
// outside 1-5.
QStringList branchSubjectLines(const UniversityData &d, int branch, const QList<int> &listed);

// The requirements page of title t, line by line (the row markers of the
// right-hand list: "-" a heading, "<" an item). Empty for title 0. With
// `measuring` it stops after the line with text 730, which is how many
// lines the title catalogue lists.
QStringList requirementsPage(const UniversityData &d, int title, bool measuring = false);

// Copies lines into a line table from slot 1, each cut to the slot's bytes,
// as many as it holds; returns how many it took. The title sheet and the
// catalogue read the page from the shared artistic table.
int storeLines(const QStringList &lines, Table60 &table);

// ---- Titles above a threshold ------------------------------------------------

// The thresholds of the three buttons, in tenths (6.0, 8.0 and 10.0).
constexpr std::array<int, 3> cutOffThresholds{60, 80, 100};

struct ThresholdUniversity {
    int university = 0; // lugar line
    int mark = 0;       // tenths
};

// One row of the grid L: a title with the universities whose mark reached
// the threshold. It holds as many universities as a title has places.
struct ThresholdEntry {
    int title = 0;
    int marks = 0; // every mark of the title except "no cut-off mark"
    int count = 0; // universities stored
    std::array<ThresholdUniversity, maxPlacesPerTitle + 1> university{}; // from 1

    // Column 0: the title's name (60 characters). Column 1: the number of
    // universities and, in brackets, of marks ("12  (40)").
    QString nameText(const UniversityData &d) const;
    QString countText() const;
    // listCalc: per stored university its name and its mark.
    QList<QStringList> universityRows(const UniversityData &d) const;
};

// Every title, in table order, with at least one mark of `threshold` tenths
// or more.
QList<ThresholdEntry> titlesAboveThreshold(const UniversityData &d, int threshold);

// ---- Weighting documents -------------------------------------------------------

// The folder "pdf/" of the working folder.
QString weightingFolder();
// The file names of `folder` that are PDF documents: every entry that is
// not a folder and whose extension, in any case, is ".pdf". Names are kept
// exactly as the folder holds them, sorted.
QStringList weightingDocuments(const QString &folder);
// The local file a listed name opens, and its address (what the platform's
// document opener hands to the desktop: a file URL, never a command line).
QString weightingDocumentPath(const QString &folder, const QString &fileName);
QUrl weightingDocumentUrl(const QString &folder, const QString &fileName);
// The publisher's page of the weighting tables, opened when the document
// cannot be.
QUrl weightingFallbackUrl();
// Opens the document in the system viewer through the platform, or the
// publisher's page in the browser when that fails (a missing file
// included). True when the document itself opened.
bool openWeightingDocument(const QString &folder, const QString &fileName);

} // namespace sendera
