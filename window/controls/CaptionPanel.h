#pragma once

#include <QString>
#include <QWidget>

// A panel that paints only a raised one-pixel bevel and its caption, centred on one line at
// its top edge; its face shows whatever lies beneath it.
class CaptionPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

  public:
    explicit CaptionPanel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
};
