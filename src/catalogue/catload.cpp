#include "catload.h"

#include "certifiload.h"
#include "guidefiles.h"
#include "vocfiles.h"

namespace sendera {

bool loadCatalogueScreen()
{
    VocationalData &v = vocationalData();
    bool ok = true;
    if (v.fp2.lines.count == 0) {
        ok = loadFp2() && ok;
        ok = loadAsignagm() && ok;
        ok = loadDatfpm() && ok;
    }
    if (v.fpba.count == 0) {
        ok = loadFpba() && ok;
        ok = loadAsignaba() && ok;
    }
    if (guidanceData().informa.count == 0)
        ok = loadInformationLines() && ok;
    if (v.certifica.count == 0)
        ok = loadCertificatesScreen() && ok;
    return ok;
}

} // namespace sendera
