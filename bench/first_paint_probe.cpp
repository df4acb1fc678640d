// A Qt plugin that ends the program it is loaded into as soon as a main window has first
// been painted, printing the moment on standard output: "first-paint <CLOCK_MONOTONIC ns>".
// The start-up benchmark loads it into both programs it starts (QT_QPA_GENERIC_PLUGINS),
// so neither program carries code of its own for the measurement. With SKRIBAL_PROBE_SMAPS
// set to a file name, the probe also copies /proc/self/smaps there before it ends.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QtGui/qgenericplugin.h>

#include <cstdio>
#include <ctime>

#include <unistd.h>

namespace {

class FirstPaintProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            if (qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window())) {
                seen_ = true;
                // Queued, so it runs once the whole window is painted and flushed.
                QMetaObject::invokeMethod(this, &FirstPaintProbe::finish, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    static void finish() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-paint %lld\n",
                    static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        std::fflush(stdout);
        // For a look at where the memory goes: the process's mappings at this moment.
        if (const QString copy = qEnvironmentVariable("SKRIBAL_PROBE_SMAPS"); !copy.isEmpty()) {
            QFile maps(QStringLiteral("/proc/self/smaps"));
            QFile out(copy);
            if (maps.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
                out.write(maps.readAll());
        }
        // The peak memory so far is what the parent reads; nothing after this counts.
        _exit(0);
    }

    bool seen_ = false;
};

} // namespace

class FirstPaintProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "first_paint_probe.json")
public:
    QObject* create(const QString&, const QString&) override {
        auto* probe = new FirstPaintProbe;
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "first_paint_probe.moc"
