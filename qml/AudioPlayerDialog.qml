import QtQuick 2.15
import QtQuick.Controls 2.15
import QtMultimedia 5.15
import vordanthis.ui 1.0
import "globals"

// The audio player (showAudioPlayer): plays one audio file from its start, with play or
// pause and the position. Closing stops it; the dialog destroys itself when closed.
CustomDialog {
    id: playerDialog

    property string file

    // "mmm:ss", as the recorder shows durations.
    function timeText(ms) {
        var seconds = Math.max(0, Math.floor(ms / 1000))
        return ("00" + Math.floor(seconds / 60)).slice(-3) + ":" + ("0" + seconds % 60).slice(-2)
    }

    title: Translator.strAudioPlayer
    standardButtons: Dialog.Close

    Audio {
        id: player
        source: playerDialog.file.length > 0 ? GlobalQmlHandler.iconUrl(playerDialog.file) : ""
        autoPlay: true
    }

    Column {
        width: playerDialog.availableWidth
        spacing: 8

        Label {
            width: parent.width
            text: playerDialog.file
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            color: GlobalQmlHandler.foregroundColor
        }
        Label {
            objectName: "audioPlayerPosition"
            text: playerDialog.timeText(player.position) + " / " + playerDialog.timeText(player.duration)
            color: GlobalQmlHandler.foregroundColor
        }
        Label {
            visible: player.error !== Audio.NoError
            width: parent.width
            wrapMode: Text.Wrap
            text: player.errorString
            textFormat: Text.PlainText
            color: GlobalQmlHandler.foregroundColor
        }
        Button {
            objectName: "audioPlayerPlay"
            text: player.playbackState === Audio.PlayingState ? Translator.strPause : Translator.strPlay
            onClicked: player.playbackState === Audio.PlayingState ? player.pause() : player.play()
        }
    }

    onClosed: {
        player.stop()
        destroy()
    }
}
