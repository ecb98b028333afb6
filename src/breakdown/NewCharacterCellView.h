#pragma once

#include <QWidget>

#include <memory>

class Character;
class Episode;
class QLabel;
class QRadioButton;

// One row of the new-characters list: the character's name and its choice between the series and the episode.
// A choice is written into the character and saved at once.
class NewCharacterCellView : public QWidget {
    Q_OBJECT
public:
    explicit NewCharacterCellView(QWidget *parent = nullptr);

    std::shared_ptr<Character> character() const { return character_; }
    void setCharacter(std::shared_ptr<Character> character);
    std::shared_ptr<Episode> episode() const { return episode_; }
    void setEpisode(std::shared_ptr<Episode> episode) { episode_ = std::move(episode); }

    QLabel *lblCharacter = nullptr;
    QRadioButton *radSeries = nullptr;
    QRadioButton *radEpisode = nullptr;

public Q_SLOTS:
    void seriesSelected();
    void episodeSelected();

private:
    std::shared_ptr<Character> character_;
    std::shared_ptr<Episode> episode_;
};
