import QtQuick 2.15
import QtQuick.Controls 2.15
import QtMultimedia 5.15
import vordanthis.ui 1.0
import "globals"

// The audio recorder (showAudioRecorder): records an audio note into the media folder and
// shows its duration, its size and the free space while recording; the last recording can
// be played and deleted. OK keeps the last recording and answers the AudioRecorderObject
// with its path; any other way out deletes an unkept recording and answers with an empty
// path. The request is answered exactly once; the dialog destroys itself when closed.
CustomDialog {
    id: recorderDialog

    property AudioRecorderObject request: null
    property bool answered: false
    property alias recorder: recorder

    readonly property bool recording: recorder.recordingState === AudioRecorder.RS_Recording
    readonly property bool hasRecording: recorder.lastRecordingFile.length > 0

    title: Translator.strAudioRecorder
    closePolicy: Popup.NoAutoClose
    standardButtons: Dialog.Ok | Dialog.Cancel

    function answer(file) {
        if (answered)
            return
        answered = true
        if (request)
            request.finished(file)
    }

    AudioRecorder {
        id: recorder
        onRecordingErrorMessage: function(message) {
            var dialog = messageComponent.createObject(recorderDialog.parent, {"messageText": message,
                                                           "title": Translator.strError})
            if (dialog)
                dialog.open()
        }
    }

    Component {
        id: messageComponent
        MessageDialog {
            objectName: "recordingErrorDialog"
        }
    }

    Audio {
        id: player
        onStopped: recorder.recordingState = AudioRecorder.RS_Idle
        onError: recorder.recordingState = AudioRecorder.RS_Idle
    }

    Column {
        width: recorderDialog.availableWidth
        spacing: 8

        Label {
            objectName: "recorderDuration"
            font.pixelSize: 28
            text: recorder.convertSecondsToTimeString(recorder.duration)
            color: GlobalQmlHandler.foregroundColor
        }
        Label {
            objectName: "recorderFileSize"
            text: Translator.strRecordingSpaceUsed + ": " + recorder.getFilesizeStringFromBytes(recorder.fileSize)
            color: GlobalQmlHandler.foregroundColor
        }
        Label {
            objectName: "recorderFreeSpace"
            text: Translator.strFreeSpace + ": " + recorder.getFilesizeStringFromBytes(recorder.freeSpace)
            color: GlobalQmlHandler.foregroundColor
        }
        Row {
            spacing: 8
            Button {
                objectName: "recorderRecord"
                text: recorderDialog.recording ? Translator.strStop : Translator.strRecordAudio
                enabled: recorder.recordingState !== AudioRecorder.RS_Playback
                onClicked: recorderDialog.recording ? recorder.stop() : recorder.record("audiorecording")
            }
            Button {
                objectName: "recorderPlay"
                text: recorder.recordingState === AudioRecorder.RS_Playback ? Translator.strStop : Translator.strPlay
                enabled: recorderDialog.hasRecording && !recorderDialog.recording
                onClicked: {
                    if (recorder.recordingState === AudioRecorder.RS_Playback) {
                        player.stop()
                        return
                    }
                    recorder.recordingState = AudioRecorder.RS_Playback
                    player.source = GlobalQmlHandler.iconUrl(recorder.lastRecordingFile)
                    player.play()
                }
            }
            Button {
                objectName: "recorderDelete"
                text: Translator.strDelete
                enabled: recorderDialog.hasRecording && recorder.recordingState === AudioRecorder.RS_Idle
                onClicked: recorder.deleteLastRecording()
            }
        }
    }

    // A recording is kept only once it is stopped and its file complete.
    Binding {
        target: recorderDialog.standardButton(Dialog.Ok)
        property: "enabled"
        value: !recorderDialog.recording
    }

    onAccepted: answer(recorder.lastRecordingFile)
    onRejected: {
        if (recorderDialog.recording)
            recorder.stop()
        if (recorderDialog.hasRecording)
            recorder.deleteLastRecording()
        answer("")
    }
    onClosed: Qt.callLater(function() {
        answer("")
        player.stop()
        destroy()
    })
}
