#include "texts.h"

#include "startup.h"
#include "state.h"

namespace sendera {

int textSlotLength(int n)
{
    for (const TextSlotRun &r : textSlotRuns)
        if (n >= r.first && n <= r.last)
            return r.maxBytes;
    return 0;
}

namespace {
ZeroedTable<InterfaceTexts> texts;
const TableRegistration textsReset([] { texts.release(); });
} // namespace

InterfaceTexts &interfaceTexts() { return texts.get(); }

bool loadInterfaceTexts()
{
    InterfaceTexts &t = interfaceTexts();
    const QString path = languagePath(QStringLiteral("textos"));
    MappedDataFile file(path);
    if (!file.readLines(Report::Startup, t.table.capacity))
        return false;
    fillTrimmed(file.bytes(), t.table);
    setSlotZeroPath(t.table, path);
    return true;
}

void distributeInterfaceTexts()
{
    InterfaceTexts &t = interfaceTexts();
    for (int n = 1; n <= lastInterfaceText; ++n) {
        const int max = textSlotLength(n);
        ShortString<80> &s = t.slot[size_t(n)];
        if (max == 0 || n > t.table.count) {
            s.clear();
            continue;
        }
        const QByteArray b = t.table.bytes(n);
        s.set(b.constData(), utf8CutLength(b.constData(), int(b.size()), max));
    }
}

QString it(int n)
{
    if (n < 1 || n > lastInterfaceText)
        return {};
    return interfaceTexts().slot[size_t(n)].str();
}

QByteArray itBytes(int n)
{
    if (n < 1 || n > lastInterfaceText)
        return {};
    return interfaceTexts().slot[size_t(n)].bytes();
}

} // namespace sendera
