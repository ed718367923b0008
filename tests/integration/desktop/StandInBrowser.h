#pragma once

// A desktop program that takes the addresses of one scheme, as a browser takes web addresses: while it
// lives, QDesktopServices hands it those addresses instead of looking for a program of the desktop.

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <string>
#include <vector>

class StandInBrowser : public QObject {
    Q_OBJECT
  public:
    explicit StandInBrowser(const QString& scheme = QStringLiteral("https")) : scheme_(scheme) {
        QDesktopServices::setUrlHandler(scheme_, this, "open");
    }
    ~StandInBrowser() override { QDesktopServices::unsetUrlHandler(scheme_); }

    std::vector<std::string> opened;
    Q_INVOKABLE void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }

  private:
    QString scheme_;
};
