#pragma once
// The national university figures of the university statistics window,
// fixed in the program. The data compiler writes the window's documents
// from the same figures, so the two never disagree.

#include <array>

namespace sendera::degreefigures {

// One bar: its name (an interface text), its value and the label shown in
// the value box, which carries its own decimal separator.
struct Figure {
    int text;
    double value;
    const char *label;
};

// The five branches in entry order, and the icon of each branch.
inline constexpr std::array<int, 5> branchText{517, 518, 515, 519, 516};
inline constexpr std::array<int, 5> branchIcon{1, 4, 0, 2, 5};
inline constexpr int otherIcon = 3;

struct BranchValue {
    double value;
    const char *label;
};

inline constexpr std::array<BranchValue, 5> enrolment{{
    {46.6, "46,6%"}, {20.2, "20,2%"}, {9.5, "9,5%"}, {17.9, "17,9%"}, {5.7, "5,7%"},
}};
inline constexpr std::array<BranchValue, 5> performance{{
    {78.5, "78.50%"}, {65.6, "65.60%"}, {75.5, "75.50%"}, {83.1, "83.10%"}, {70.3, "70.30%"},
}};
inline constexpr std::array<BranchValue, 5> employment{{
    {63.8, "63,80%"}, {67.2, "67,20%"}, {48.8, "48,80%"}, {71.4, "71,40%"}, {63.7, "63,70%"},
}};

// Public and private universities. The enrolment bars (85.9, 14.1) and
// their labels (87,60%, 12,40%) differ, and both are kept as published.
inline constexpr Figure enrolmentPublic{402, 85.9, "87,60%"};
inline constexpr Figure enrolmentPrivate{403, 14.1, "12,40%"};
inline constexpr Figure performanceNational{426, 76.3, "76.30%"};
inline constexpr Figure performancePublic{402, 74.9, "74.90%"};
inline constexpr Figure performancePrivate{403, 85.5, "85.50%"};
// Text 431 followed by " 2014".
inline constexpr Figure employmentMean{431, 64.4, "64,4%"};
// Affiliated one year after finishing (label only).
inline constexpr const char *employmentFirstYear = "43,4%";

// Unemployment by level of studies: Spain, the EU and the OECD.
struct ThreePart {
    int text;
    std::array<int, 3> percent;
};
inline constexpr std::array<ThreePart, 3> unemployment{{
    {432, {31, 17, 14}}, {433, {22, 9, 8}}, {434, {14, 6, 5}},
}};

// The window's documents in the folder "pdf/est/" (and under the
// publisher's "materiales/est/").
inline constexpr std::array<const char *, 6> documents{
    "Precios_Grado_Master.pdf", "NotaMedia.pdf", "Movilidad_2014.pdf",
    "Tasa_Rendimiento.pdf", "Becas.pdf", "insercionLaboral.pdf",
};

} // namespace sendera::degreefigures
