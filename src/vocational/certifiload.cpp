#include "certifiload.h"

#include "vocfiles.h"

namespace sendera {

bool loadCertificatesScreen()
{
    VocationalData &v = vocationalData();
    bool ok = loadCertifica();
    ok = loadCertificah() && ok;
    if (ok)
        renumberCertificates(v.certifica, v.certificah, v.certificateHeads);
    return ok;
}

} // namespace sendera
