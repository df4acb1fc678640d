#pragma once

#include <QMainWindow>

namespace skribal {

// A window of the program. Each form class has one default instance, kept by the form
// registry: loaded on first use, destroyed by an unload. The controls stand at their
// declared places on the client area, the part of the window below the menu bar.
class Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    QWidget* client() const { return client_; }

    // The client area's size in pixels.
    int ScaleWidth() const;
    int ScaleHeight() const;

    // Runs once when the form is loaded, before it is first shown.
    virtual void form_load() {}
    // Runs before the form is unloaded, whatever the reason; it cannot refuse.
    virtual void Form_QueryUnload() {}

protected:
    // Sizes the window so that its client area is width x height pixels.
    void setClientSize(int width, int height);
    // Puts the window centred on the screen it is on. The frame a window manager adds is
    // known only once the window is shown; the window is centred again, frame included,
    // as soon as it is.
    void centreOnScreen();
    // Puts the top left corner of the client area at (x, y) on the screen.
    void placeClientAt(int x, int y);
    // For windows with neither a minimise button nor a taskbar entry: a window manager
    // that minimises one anyway would leave no way back, so the window is restored.
    void keepFromMinimising() { keepFromMinimising_ = true; }

    // Enter presses the command button that has the focus, as Space does.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void centreFrame();
    void centreIfFramed();

    // The flags come first: building the client area already sends the form events.
    bool centreWhenFramed_ = false;
    bool keepFromMinimising_ = false;
    QWidget* client_ = nullptr;
};

} // namespace skribal
