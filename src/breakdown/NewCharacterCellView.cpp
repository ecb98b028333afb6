/*
 * Shows a character's name beside two radio buttons and writes the chosen one straight into the
 * record. The stored episode UUID is the whole state: setCharacter reads it to check a button, and
 * the two slots change it and save. episodeSelected needs an episode as well as a character, so
 * setEpisode has to come before the user clicks.
 */
#include "breakdown/NewCharacterCellView.h"

#include "platform/data/records/Character.h"
#include "platform/data/records/Episode.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

NewCharacterCellView::NewCharacterCellView(QWidget *parent) : QWidget(parent)
{
    lblCharacter = new QLabel(this);
    lblCharacter->setObjectName(QStringLiteral("lblCharacter"));
    radSeries = new QRadioButton(tr("Series"), this);
    radSeries->setObjectName(QStringLiteral("radSeries"));
    radEpisode = new QRadioButton(tr("Episode"), this);
    radEpisode->setObjectName(QStringLiteral("radEpisode"));
    auto *group = new QButtonGroup(this);
    group->addButton(radSeries);
    group->addButton(radEpisode);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(lblCharacter, 1);
    layout->addWidget(radSeries);
    layout->addWidget(radEpisode);
    // clicked is sent for the user's press but not for setChecked(), so filling the row in
    // setCharacter doesn't write or save the record.
    connect(radSeries, &QRadioButton::clicked, this, &NewCharacterCellView::seriesSelected);
    connect(radEpisode, &QRadioButton::clicked, this, &NewCharacterCellView::episodeSelected);
}

void NewCharacterCellView::setCharacter(std::shared_ptr<Character> character)
{
    character_ = std::move(character);
    if (!character_)
        return;
    lblCharacter->setText(character_->characterName());
    // An empty episode UUID means the character belongs to the series; seriesSelected stores just
    // that.
    const bool series = character_->episodeUUID().isEmpty();
    radSeries->setChecked(series);
    radEpisode->setChecked(!series);
}

void NewCharacterCellView::seriesSelected()
{
    if (!character_)
        return;
    character_->setEpisodeUUID(QString());
    character_->save();
    radEpisode->setChecked(false);
    radSeries->setChecked(true);
}

void NewCharacterCellView::episodeSelected()
{
    if (!character_ || !episode_)
        return;
    character_->setEpisodeUUID(episode_->episodeUUID());
    character_->save();
    radSeries->setChecked(false);
    radEpisode->setChecked(true);
}
