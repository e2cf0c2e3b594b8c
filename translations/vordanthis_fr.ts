<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Translator</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Trier</translation>
    </message>
    <message>
        <source>More</source>
        <comment>(in the sense of more functions, menu entries, etc.)</comment>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Importation</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Remove from map</source>
        <translation>Retirer de la carte</translation>
    </message>
    <message>
        <source>Remove all from map</source>
        <translation>Tout retirer de la carte</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Cloned</source>
        <translation>Dupliqué</translation>
    </message>
    <message>
        <source>Error while deleting file '%1'.</source>
        <translation>Erreur lors de la suppression du fichier '%1'.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icône</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Trier par nom</translation>
    </message>
    <message>
        <source>Sort by type</source>
        <translation>Trier par type</translation>
    </message>
    <message>
        <source>Sort by date</source>
        <translation>Trier par date</translation>
    </message>
    <message>
        <source>Sort by size</source>
        <translation>Trier par taille</translation>
    </message>
    <message>
        <source>Sort by distance</source>
        <translation>Trier par distance</translation>
    </message>
    <message>
        <source>Sort by duration</source>
        <translation>Trier par durée</translation>
    </message>
    <message>
        <source>asc.</source>
        <translation>croiss.</translation>
    </message>
    <message>
        <source>desc.</source>
        <translation>décroiss.</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Cartes</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Styles</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Traces</translation>
    </message>
    <message>
        <source>Hide controls</source>
        <translation>Masquer les commandes</translation>
    </message>
    <message>
        <source>Manage maps</source>
        <translation>Gérer les cartes</translation>
    </message>
    <message>
        <source>Reload map</source>
        <translation>Recharger la carte</translation>
    </message>
    <message>
        <source>Reload overlay</source>
        <translation>Recharger la surcouche</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Capture d'écran</translation>
    </message>
    <message>
        <source>Map language</source>
        <translation>Langue de la carte</translation>
    </message>
    <message>
        <source>Overlay language</source>
        <translation>Langue de la surcouche</translation>
    </message>
    <message>
        <source>Manage styles</source>
        <translation>Gérer les styles</translation>
    </message>
    <message>
        <source>Toggle night/day</source>
        <translation>Basculer jour/nuit</translation>
    </message>
    <message>
        <source>Map layer style</source>
        <translation>Style de la couche carte</translation>
    </message>
    <message>
        <source>Overlay layer style</source>
        <translation>Style de la couche surcouche</translation>
    </message>
    <message>
        <source>Import offline map</source>
        <translation>Importer une carte hors ligne</translation>
    </message>
    <message>
        <source>Add multimap</source>
        <translation>Ajouter une multicarte</translation>
    </message>
    <message>
        <source>Add online map</source>
        <translation>Ajouter une carte en ligne</translation>
    </message>
    <message>
        <source>Add online map manually</source>
        <translation>Ajouter une carte en ligne manuellement</translation>
    </message>
    <message>
        <source>The map's file is missing.</source>
        <translation>Le fichier de la carte est manquant.</translation>
    </message>
    <message>
        <source>Please fill in the field '%1'.</source>
        <comment>%1 is the label of the empty field.</comment>
        <translation>Veuillez remplir le champ '%1'.</translation>
    </message>
    <message>
        <source>Download maps</source>
        <translation>Télécharger des cartes</translation>
    </message>
    <message>
        <source>Download styles</source>
        <translation>Télécharger des styles</translation>
    </message>
    <message>
        <source>Import style</source>
        <translation>Importer un style</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Mapsforge</source>
        <translation>Mapsforge</translation>
    </message>
    <message>
        <source>SQLite</source>
        <translation>SQLite</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Overlays</source>
        <translation>Surcouches</translation>
    </message>
    <message>
        <source>Error while loading map file '%1'. Make sure that the map format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Erreur lors du chargement du fichier de carte '%1'. Vérifiez que le format de la carte est pris en charge, que le fichier n'est pas corrompu et qu'il reste suffisamment d'espace libre.</translation>
    </message>
    <message>
        <source>Extracting and importing map file. Depending on the map size this can take some time.</source>
        <translation>Extraction et importation du fichier de carte. Selon la taille de la carte, cela peut prendre un certain temps.</translation>
    </message>
    <message>
        <source>Do you really want to delete the map? This cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer la carte ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Load as overlay</source>
        <translation>Charger comme surcouche</translation>
    </message>
    <message>
        <source>Load current position</source>
        <translation>Charger à la position actuelle</translation>
    </message>
    <message>
        <source>Load default position</source>
        <translation>Charger à la position par défaut</translation>
    </message>
    <message>
        <source>Load last position</source>
        <translation>Charger à la dernière position</translation>
    </message>
    <message>
        <source>Clear cache</source>
        <translation>Vider le cache</translation>
    </message>
    <message>
        <source>Attribution</source>
        <translation>Crédits</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Min. zoom</source>
        <translation>Zoom min.</translation>
    </message>
    <message>
        <source>Max. zoom</source>
        <translation>Zoom max.</translation>
    </message>
    <message>
        <source>Cache size</source>
        <translation>Taille du cache</translation>
    </message>
    <message>
        <source>Cache file</source>
        <translation>Fichier cache</translation>
    </message>
    <message>
        <source>Bounding box</source>
        <translation>Emprise</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Map file size</source>
        <translation>Taille du fichier de carte</translation>
    </message>
    <message>
        <source>Map file name</source>
        <translation>Nom du fichier de carte</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Projection</translation>
    </message>
    <message>
        <source>Server url</source>
        <translation>URL du serveur</translation>
    </message>
    <message>
        <source>Server headers</source>
        <translation>En-têtes du serveur</translation>
    </message>
    <message>
        <source>Select maps</source>
        <translation>Sélectionner des cartes</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Tuiles</translation>
    </message>
    <message>
        <source>Depending on the online map type different placeholders are used.
Online maps:
{x}/{y}/{z} represent the tile coordinates. 
WMS maps:
{minlon}/{maxlat}/{maxlon}/{minlat} hold the top-left and bottom-right coordinates of the requested bounding box.
{ts} holds the requested tile size.</source>
        <translation>Selon le type de carte en ligne, différents paramètres de substitution sont utilisés.
Cartes en ligne :
{x}/{y}/{z} représentent les coordonnées de la tuile. 
Cartes WMS :
{minlon}/{maxlat}/{maxlon}/{minlat} contiennent les coordonnées des coins supérieur gauche et inférieur droit de l'emprise demandée.
{ts} contient la taille de tuile demandée.</translation>
    </message>
    <message>
        <source>Each line specifies one header, the header key and its value are separated by a colon. Example:
User-Agent: Vordanthis
Referer: www.example.org</source>
        <translation>Chaque ligne définit un en-tête ; la clé et la valeur de l'en-tête sont séparées par deux-points. Exemple :
User-Agent: Vordanthis
Referer: www.example.org</translation>
    </message>
    <message>
        <source>Online map type</source>
        <translation>Type de carte en ligne</translation>
    </message>
    <message>
        <source>Online map</source>
        <translation>Carte en ligne</translation>
    </message>
    <message>
        <source>WMS online map</source>
        <translation>Carte en ligne WMS</translation>
    </message>
    <message>
        <source>Add map</source>
        <translation>Ajouter une carte</translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation>Modifier la carte</translation>
    </message>
    <message>
        <source>Set as map style</source>
        <translation>Définir comme style de carte</translation>
    </message>
    <message>
        <source>Set as overlay style</source>
        <translation>Définir comme style de surcouche</translation>
    </message>
    <message>
        <source>Error while loading style(s) from file '%1'. Make sure that the style format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Erreur lors du chargement du ou des styles depuis le fichier '%1'. Vérifiez que le format du style est pris en charge, que le fichier n'est pas corrompu et qu'il reste suffisamment d'espace libre.</translation>
    </message>
    <message>
        <source>Extracting and importing style file. Depending on the style size this can take some time.</source>
        <translation>Extraction et importation du fichier de style. Selon la taille du style, cela peut prendre un certain temps.</translation>
    </message>
    <message>
        <source>Do you really want to delete the style? This cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer le style ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Edit style</source>
        <translation>Modifier le style</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Couches</translation>
    </message>
    <message>
        <source>Hillshading support</source>
        <translation>Ombrage du relief</translation>
    </message>
    <message>
        <source>Manage tracks</source>
        <translation>Gérer les traces</translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation>Dessiner une trace</translation>
    </message>
    <message>
        <source>Clear all tracks</source>
        <translation>Retirer toutes les traces</translation>
    </message>
    <message>
        <source>Manage track categories</source>
        <translation>Gérer les catégories de traces</translation>
    </message>
    <message>
        <source>Manage waypoint categories</source>
        <translation>Gérer les catégories de waypoints</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>Définir par défaut</translation>
    </message>
    <message>
        <source>Do you really want to delete the category? This cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer la catégorie ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation>Modifier la catégorie</translation>
    </message>
    <message>
        <source>Add category</source>
        <translation>Ajouter une catégorie</translation>
    </message>
    <message>
        <source>Select image</source>
        <translation>Sélectionner une image</translation>
    </message>
    <message>
        <source>Do you really want to delete the icon? This cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer l'icône ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Importing image(s).</source>
        <translation>Importation des images.</translation>
    </message>
    <message>
        <source>Error while loading one or more icons.</source>
        <translation>Erreur lors du chargement d'une ou plusieurs icônes.</translation>
    </message>
    <message>
        <source>Import images</source>
        <translation>Importer des images</translation>
    </message>
    <message>
        <source>Import tracks</source>
        <translation>Importer des traces</translation>
    </message>
    <message>
        <source>Importing track(s).</source>
        <translation>Importation des traces.</translation>
    </message>
    <message>
        <source>Error while loading one or more tracks.</source>
        <translation>Erreur lors du chargement d'une ou plusieurs traces.</translation>
    </message>
    <message>
        <source>Do you really want to delete the track? This cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer la trace ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Edit properties</source>
        <translation>Modifier les propriétés</translation>
    </message>
    <message>
        <source>Waypoints</source>
        <translation>Waypoints</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Custom styling</source>
        <translation>Style personnalisé</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Épaisseur du trait</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Couleur du trait</translation>
    </message>
    <message>
        <source>Fix height</source>
        <translation>Corriger l'altitude</translation>
    </message>
    <message>
        <source>Load as track</source>
        <translation>Charger comme trace</translation>
    </message>
    <message>
        <source>Load as route</source>
        <translation>Charger comme itinéraire</translation>
    </message>
    <message>
        <source>Edit track</source>
        <translation>Modifier la trace</translation>
    </message>
    <message>
        <source>Add point</source>
        <translation>Ajouter un point</translation>
    </message>
    <message>
        <source>Remove point</source>
        <translation>Supprimer le point</translation>
    </message>
    <message>
        <source>Previous point</source>
        <translation>Point précédent</translation>
    </message>
    <message>
        <source>Next point</source>
        <translation>Point suivant</translation>
    </message>
    <message>
        <source>List of points</source>
        <translation>Liste des points</translation>
    </message>
    <message>
        <source>Goto start</source>
        <translation>Aller au départ</translation>
    </message>
    <message>
        <source>Track name</source>
        <translation>Nom de la trace</translation>
    </message>
    <message>
        <source>Finish drawing</source>
        <translation>Terminer le dessin</translation>
    </message>
    <message>
        <source>The changes to '%1' could not be saved; the track shows what is stored.</source>
        <comment>%1 is the track's name; shown when an edit of its points or a height fix could not be stored.</comment>
        <translation>Les modifications de « %1 » n'ont pas pu être enregistrées ; la trace montre ce qui est enregistré.</translation>
    </message>
    <message>
        <source>The points of '%1' could not be read; its statistics and graph cannot be shown.</source>
        <comment>%1 is the track's name.</comment>
        <translation>Les points de « %1 » n'ont pas pu être lus ; ses statistiques et son graphique ne peuvent pas être affichés.</translation>
    </message>
    <message>
        <source>The track '%1' could not be deleted; it stays in the list.</source>
        <comment>%1 is the track's name.</comment>
        <translation>La trace « %1 » n'a pas pu être supprimée ; elle reste dans la liste.</translation>
    </message>
    <message>
        <source>The track '%1' could not be cloned; the list stays as it was.</source>
        <comment>%1 is the track's name.</comment>
        <translation>La trace « %1 » n'a pas pu être clonée ; la liste reste inchangée.</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Add waypoint</source>
        <translation>Ajouter un waypoint</translation>
    </message>
    <message>
        <source>Start recording</source>
        <translation>Démarrer l'enregistrement</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Arrêter l'enregistrement</translation>
    </message>
    <message>
        <source>points cannot be saved: %1</source>
        <comment>%1 is the reason the database gave (an English text); shown while a track is recorded.</comment>
        <translation>les points ne peuvent pas être enregistrés : %1</translation>
    </message>
    <message>
        <source>Track position</source>
        <translation>Suivre la position</translation>
    </message>
    <message>
        <source>New track</source>
        <translation>Nouvelle trace</translation>
    </message>
    <message>
        <source>Continue track</source>
        <translation>Continuer la trace</translation>
    </message>
    <message>
        <source>New segment</source>
        <translation>Nouveau segment</translation>
    </message>
    <message>
        <source>Route waypoints</source>
        <translation>Waypoints de l'itinéraire</translation>
    </message>
    <message>
        <source>Goto route start</source>
        <translation>Aller au départ de l'itinéraire</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Mesurer</translation>
    </message>
    <message>
        <source>Measure distance</source>
        <translation>Mesurer une distance</translation>
    </message>
    <message>
        <source>Measure area</source>
        <translation>Mesurer une surface</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>mètres</translation>
    </message>
    <message>
        <source>kilometers</source>
        <translation>kilomètres</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>pieds</translation>
    </message>
    <message>
        <source>miles</source>
        <translation>miles</translation>
    </message>
    <message>
        <source>nautic miles</source>
        <translation>milles marins</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Boussole</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Manual mode</source>
        <translation>Mode manuel</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Track points</source>
        <translation>Points de la trace</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Cap</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Puissance</translation>
    </message>
    <message>
        <source>Watt</source>
        <translation>Watt</translation>
    </message>
    <message>
        <source>Beats per minute</source>
        <translation>Battements par minute</translation>
    </message>
    <message>
        <source>Cadence</source>
        <translation>Cadence</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Température</translation>
    </message>
    <message>
        <source>Light intensity</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Lux</source>
        <translation>Lux</translation>
    </message>
    <message>
        <source>Heart beats</source>
        <translation>Battements cardiaques</translation>
    </message>
    <message>
        <source>Calories</source>
        <translation>Calories</translation>
    </message>
    <message>
        <source>KCal</source>
        <comment>short form of kilocalories</comment>
        <translation>kcal</translation>
    </message>
    <message>
        <source>Air pressure</source>
        <translation>Pression atmosphérique</translation>
    </message>
    <message>
        <source>mBar</source>
        <comment>short form of millibar</comment>
        <translation>mbar</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Pas</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidité</translation>
    </message>
    <message>
        <source>Hour</source>
        <comment>short form</comment>
        <translation>h</translation>
    </message>
    <message>
        <source>Min.</source>
        <comment>short form</comment>
        <translation>min</translation>
    </message>
    <message>
        <source>Sec.</source>
        <comment>short form</comment>
        <translation>s</translation>
    </message>
    <message>
        <source>Ms.</source>
        <comment>short form</comment>
        <translation>ms</translation>
    </message>
    <message>
        <source>Default source</source>
        <translation>Source par défaut</translation>
    </message>
    <message>
        <source>Webserver source</source>
        <translation>Source serveur web</translation>
    </message>
    <message>
        <source>Error while getting location information. Make sure that the GPS device is correctly setup.</source>
        <translation>Erreur lors de la récupération de la position. Vérifiez que le GPS est correctement configuré.</translation>
    </message>
    <message>
        <source>Error while starting the compass. Make sure that the compass correctly setup.</source>
        <translation>Erreur lors du démarrage de la boussole. Vérifiez que la boussole est correctement configurée.</translation>
    </message>
    <message>
        <source>File manager</source>
        <translation>Gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Do you really want to delete the file? This cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer le fichier ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Error while renaming file. Make sure that the file is not in use.</source>
        <translation>Erreur lors du renommage du fichier. Vérifiez que le fichier n'est pas en cours d'utilisation.</translation>
    </message>
    <message>
        <source>Files</source>
        <comment>Menu entry that opens the program's own file browser.</comment>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Wifi uploader</source>
        <translation>Transfert Wi-Fi</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Starting error. Make sure that the port is not blocked.</source>
        <translation>Erreur au démarrage. Vérifiez que le port n'est pas bloqué.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inactif</translation>
    </message>
    <message>
        <source>This address needs the access code. Open the whole address that the Wifi uploader shows, code included.</source>
        <translation>Cette adresse nécessite le code d'accès. Ouvrez l'adresse complète affichée par le transfert Wi-Fi, code compris.</translation>
    </message>
    <message>
        <source>This file or page does not exist in the offline maps folder.</source>
        <translation>Ce fichier ou cette page n'existe pas dans le dossier des cartes hors ligne.</translation>
    </message>
    <message>
        <source>Error while exporting track.</source>
        <translation>Erreur lors de l'exportation de la trace.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>The image has been successfully added to the system image gallery.</source>
        <translation>L'image a bien été ajoutée à la galerie du système.</translation>
    </message>
    <message>
        <source>Error while adding image to the system gallery.</source>
        <translation>Erreur lors de l'ajout de l'image à la galerie du système.</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Open in</source>
        <translation>Ouvrir dans</translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message>
        <source>Twitter</source>
        <translation>Twitter</translation>
    </message>
    <message>
        <source>Center map here</source>
        <translation>Centrer la carte ici</translation>
    </message>
    <message>
        <source>Do you really want to delete the waypoint? This cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer le waypoint ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Sort by altitude</source>
        <translation>Trier par altitude</translation>
    </message>
    <message>
        <source>Distance center</source>
        <translation>Distance au centre</translation>
    </message>
    <message>
        <source>Distance start</source>
        <translation>Distance au départ</translation>
    </message>
    <message>
        <source>Add image</source>
        <translation>Ajouter une image</translation>
    </message>
    <message>
        <source>Capture photo</source>
        <translation>Prendre une photo</translation>
    </message>
    <message>
        <source>Record audio</source>
        <translation>Enregistrer un son</translation>
    </message>
    <message>
        <source>Distance to map center</source>
        <translation>Distance au centre de la carte</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Open website</source>
        <translation>Ouvrir le site web</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Edit waypoint</source>
        <translation>Modifier le waypoint</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>Media manager</source>
        <translation>Gestionnaire de médias</translation>
    </message>
    <message>
        <source>View</source>
        <comment>in the sense of to view something</comment>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Do you really want to delete the media file? This cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer le fichier multimédia ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Désélectionner</translation>
    </message>
    <message>
        <source>Error while starting recording. Make sure that the microphone is correctly setup.</source>
        <translation>Erreur lors du démarrage de l'enregistrement. Vérifiez que le microphone est correctement configuré.</translation>
    </message>
    <message>
        <source>Audio recorder</source>
        <translation>Enregistreur audio</translation>
    </message>
    <message>
        <source>Audio player</source>
        <translation>Lecteur audio</translation>
    </message>
    <message>
        <source>Photo viewer</source>
        <translation>Visionneuse de photos</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Free space</source>
        <translation>Espace libre</translation>
    </message>
    <message>
        <source>Recording space</source>
        <translation>Espace des enregistrements</translation>
    </message>
    <message>
        <source>The file '%1' lies outside the data folder: it was removed from the list and kept on disk.</source>
        <translation>Le fichier '%1' se trouve hors du dossier de données : il a été retiré de la liste et conservé sur le disque.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>x-Axis</source>
        <translation>Axe x</translation>
    </message>
    <message>
        <source>y-Axis</source>
        <translation>Axe y</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>Pente</translation>
    </message>
    <message>
        <source>Route altitude profile</source>
        <translation>Profil altimétrique de l'itinéraire</translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation>Vitesse max.</translation>
    </message>
    <message>
        <source>Up</source>
        <comment>in the sense of altitude up in meters</comment>
        <translation>D+</translation>
    </message>
    <message>
        <source>Down</source>
        <comment>in the sense of altitude down in meters</comment>
        <translation>D-</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Heure de départ</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Heure d'arrivée</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Moving duration</source>
        <translation>Temps en mouvement</translation>
    </message>
    <message>
        <source>Distance up</source>
        <translation>Distance en montée</translation>
    </message>
    <message>
        <source>Distance down</source>
        <translation>Distance en descente</translation>
    </message>
    <message>
        <source>Avg. moving speed</source>
        <translation>Vitesse moy. en mouvement</translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation>Vitesse moy.</translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation>Montée</translation>
    </message>
    <message>
        <source>Descent</source>
        <translation>Descente</translation>
    </message>
    <message>
        <source>Min. altitude</source>
        <translation>Altitude min.</translation>
    </message>
    <message>
        <source>Max. altitude</source>
        <translation>Altitude max.</translation>
    </message>
    <message>
        <source>Ascent time</source>
        <translation>Temps de montée</translation>
    </message>
    <message>
        <source>Descent time</source>
        <translation>Temps de descente</translation>
    </message>
    <message>
        <source>Avg. power</source>
        <translation>Puissance moy.</translation>
    </message>
    <message>
        <source>Min. power</source>
        <translation>Puissance min.</translation>
    </message>
    <message>
        <source>Max. power</source>
        <translation>Puissance max.</translation>
    </message>
    <message>
        <source>Total heart beats</source>
        <translation>Battements cardiaques totaux</translation>
    </message>
    <message>
        <source>Avg. BPM</source>
        <translation>BPM moy.</translation>
    </message>
    <message>
        <source>Min. BPM</source>
        <translation>BPM min.</translation>
    </message>
    <message>
        <source>Max. BPM</source>
        <translation>BPM max.</translation>
    </message>
    <message>
        <source>Avg. cadence</source>
        <translation>Cadence moy.</translation>
    </message>
    <message>
        <source>Max. cadence</source>
        <translation>Cadence max.</translation>
    </message>
    <message>
        <source>Min. cadence</source>
        <translation>Cadence min.</translation>
    </message>
    <message>
        <source>Avg. temperature</source>
        <translation>Température moy.</translation>
    </message>
    <message>
        <source>Min. temperature</source>
        <translation>Température min.</translation>
    </message>
    <message>
        <source>Max. temperature</source>
        <translation>Température max.</translation>
    </message>
    <message>
        <source>Avg. light intensity</source>
        <translation>Luminosité moy.</translation>
    </message>
    <message>
        <source>Max. light intensity</source>
        <translation>Luminosité max.</translation>
    </message>
    <message>
        <source>Min. light intensity</source>
        <translation>Luminosité min.</translation>
    </message>
    <message>
        <source>Avg. humidity</source>
        <translation>Humidité moy.</translation>
    </message>
    <message>
        <source>Max. humidity</source>
        <translation>Humidité max.</translation>
    </message>
    <message>
        <source>Min. humidity</source>
        <translation>Humidité min.</translation>
    </message>
    <message>
        <source>Avg. air pressure</source>
        <translation>Pression atm. moy.</translation>
    </message>
    <message>
        <source>Min. air pressure</source>
        <translation>Pression atm. min.</translation>
    </message>
    <message>
        <source>Max. air pressure</source>
        <translation>Pression atm. max.</translation>
    </message>
    <message>
        <source>Avg. slope up</source>
        <translation>Pente moy. en montée</translation>
    </message>
    <message>
        <source>Avg. slope down</source>
        <translation>Pente moy. en descente</translation>
    </message>
    <message>
        <source>Min. slope</source>
        <translation>Pente min.</translation>
    </message>
    <message>
        <source>Max. slope</source>
        <translation>Pente max.</translation>
    </message>
    <message>
        <source>Elevation data</source>
        <translation>Données d'altitude</translation>
    </message>
    <message>
        <source>Missing elevation files</source>
        <translation>Fichiers d'altitude manquants</translation>
    </message>
    <message>
        <source>These elevation files are not in the folder '%1':</source>
        <comment>Starts a message; %1 is the elevation folder, the file names follow one per line.</comment>
        <translation>Ces fichiers d'altitude ne se trouvent pas dans le dossier '%1' :</translation>
    </message>
    <message>
        <source>Download files</source>
        <translation>Télécharger les fichiers</translation>
    </message>
    <message>
        <source>Ignore and continue</source>
        <translation>Ignorer et continuer</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Traitement</translation>
    </message>
    <message>
        <source>Fixing height data...</source>
        <translation>Correction des données d'altitude...</translation>
    </message>
    <message>
        <source>Error while downloading file '%1'. Make sure that there is sufficient free space available and that you are connected to the internet.</source>
        <translation>Erreur lors du téléchargement du fichier '%1'. Vérifiez qu'il reste suffisamment d'espace libre et que vous êtes connecté à Internet.</translation>
    </message>
    <message>
        <source>Error while downloading file '%1': %2.</source>
        <comment>%1 is a file name, %2 the reason (one of the failure texts of failed downloads).</comment>
        <translation>Erreur lors du téléchargement du fichier '%1' : %2.</translation>
    </message>
    <message>
        <source>Error while extracting file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Erreur lors de l'extraction du fichier '%1'. Vérifiez qu'il reste suffisamment d'espace libre.</translation>
    </message>
    <message>
        <source>Error while creating file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Erreur lors de la création du fichier '%1'. Vérifiez qu'il reste suffisamment d'espace libre.</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>Downloading file (%1)...</source>
        <translation>Téléchargement du fichier (%1)...</translation>
    </message>
    <message>
        <source>Extracting</source>
        <translation>Extraction</translation>
    </message>
    <message>
        <source>Extracting file '%1'.</source>
        <translation>Extraction du fichier '%1'.</translation>
    </message>
    <message>
        <source>Internal maps</source>
        <translation>Cartes intégrées</translation>
    </message>
    <message>
        <source>The internal maps are basic maps without elevation data.</source>
        <translation>Les cartes intégrées sont des cartes de base sans données d'altitude.</translation>
    </message>
    <message>
        <source>openandromaps.org</source>
        <translation>openandromaps.org</translation>
    </message>
    <message>
        <source>OpenAndroMaps offers free great offline mapsforge maps especially suited for outdoor activities. The maps contain elevation data and should be displayed with the OpenAndroMaps Elevate or Elements styles.</source>
        <translation>OpenAndroMaps propose d'excellentes cartes Mapsforge hors ligne gratuites, particulièrement adaptées aux activités de plein air. Les cartes contiennent des données d'altitude et doivent être affichées avec les styles OpenAndroMaps Elevate ou Elements.</translation>
    </message>
    <message>
        <source>Manual download</source>
        <translation>Téléchargement manuel</translation>
    </message>
    <message>
        <source>Insert the URL of the file you want to download (e.g. https://www.example.org/maps/region.map)</source>
        <translation>Saisissez l'URL du fichier à télécharger (p. ex. https://www.example.org/maps/region.map)</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Error while downloading data. Make sure that you are connected to the internet.</source>
        <translation>Erreur lors du téléchargement des données. Vérifiez que vous êtes connecté à Internet.</translation>
    </message>
    <message>
        <source>Downloading map information...</source>
        <translation>Téléchargement des informations sur les cartes...</translation>
    </message>
    <message>
        <source>No address is set for the map download catalogue. Enter the address of a catalogue file in the settings.</source>
        <translation>Aucune adresse n'est définie pour le catalogue de téléchargement de cartes. Saisissez l'adresse d'un fichier de catalogue dans les paramètres.</translation>
    </message>
    <message>
        <source>Map download catalogue address</source>
        <translation>Adresse du catalogue de téléchargement de cartes</translation>
    </message>
    <message>
        <source>No download address is set for %1. Enter the address of its archive in the settings.</source>
        <comment>%1 is the name of a theme archive of the style download form</comment>
        <translation>Aucune adresse de téléchargement n'est définie pour %1. Saisissez l'adresse de son archive dans les paramètres.</translation>
    </message>
    <message>
        <source>Download address of %1</source>
        <comment>%1 is the name of a theme archive; the label of its address in the settings</comment>
        <translation>Adresse de téléchargement de %1</translation>
    </message>
    <message>
        <source>The OpenAndroMaps styles are excellent for hiking, cycling, and other outdoor activities.</source>
        <translation>Les styles OpenAndroMaps sont excellents pour la randonnée, le vélo et les autres activités de plein air.</translation>
    </message>
    <message>
        <source>Manage overlays</source>
        <translation>Gérer les surcouches</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>Ajouter un favori</translation>
    </message>
    <message>
        <source>Search route</source>
        <translation>Rechercher un itinéraire</translation>
    </message>
    <message>
        <source>Search POI</source>
        <translation>Rechercher un POI</translation>
    </message>
    <message>
        <source>Goto coordinate</source>
        <translation>Aller aux coordonnées</translation>
    </message>
    <message>
        <source>Latitude, longitude in decimal degrees:</source>
        <translation>Latitude, longitude en degrés décimaux :</translation>
    </message>
    <message>
        <source>This is no coordinate. Enter latitude and longitude in decimal degrees, for example 47.5, 8.5.</source>
        <translation>Ceci n'est pas une coordonnée. Saisissez la latitude et la longitude en degrés décimaux, par exemple 47.5, 8.5.</translation>
    </message>
    <message>
        <source>Bookmarks</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>The POI file '%1' cannot be read, so its categories cannot be shown. Your choice of categories is kept.</source>
        <comment>%1 is the path of the POI file.</comment>
        <translation>Le fichier POI « %1 » ne peut pas être lu, ses catégories ne peuvent donc pas être affichées. Votre choix de catégories est conservé.</translation>
    </message>
    <message>
        <source>Vordanthis</source>
        <translation>Vordanthis</translation>
    </message>
    <message>
        <source>Add bookmark overlay</source>
        <translation>Ajouter une surcouche de favoris</translation>
    </message>
    <message>
        <source>Import overlays</source>
        <translation>Importer des surcouches</translation>
    </message>
    <message>
        <source>Default category</source>
        <translation>Catégorie par défaut</translation>
    </message>
    <message>
        <source>Error while loading overlay(s) from file '%1'. Make sure that the overlay format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Erreur lors du chargement de la ou des surcouches depuis le fichier '%1'. Vérifiez que le format de la surcouche est pris en charge, que le fichier n'est pas corrompu et qu'il reste suffisamment d'espace libre.</translation>
    </message>
    <message>
        <source>Extracting and importing overlay file. Depending on the overlay file size this can take some time.</source>
        <translation>Extraction et importation du fichier de surcouche. Selon la taille du fichier, cela peut prendre un certain temps.</translation>
    </message>
    <message>
        <source>Do you really want to delete the overlay? This cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer la surcouche ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Show bookmarks</source>
        <translation>Afficher les favoris</translation>
    </message>
    <message>
        <source>Clear search results</source>
        <translation>Effacer les résultats</translation>
    </message>
    <message>
        <source>Remove all overlays from map</source>
        <translation>Retirer toutes les surcouches de la carte</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Appeler</translation>
    </message>
    <message>
        <source>Download overlays</source>
        <translation>Télécharger des surcouches</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Recherche en cours...</translation>
    </message>
    <message>
        <source>Move map here</source>
        <translation>Déplacer la carte ici</translation>
    </message>
    <message>
        <source>Add as bookmark</source>
        <translation>Ajouter aux favoris</translation>
    </message>
    <message>
        <source>Add all to bookmarks</source>
        <translation>Tout ajouter aux favoris</translation>
    </message>
    <message>
        <source>Limit to visible region</source>
        <translation>Limiter à la zone visible</translation>
    </message>
    <message>
        <source>online</source>
        <translation>en ligne</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>hors ligne</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Do you want to add all search results as bookmarks?</source>
        <translation>Voulez-vous ajouter tous les résultats de recherche aux favoris ?</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Aucun résultat.</translation>
    </message>
    <message>
        <source>User agent</source>
        <translation>User-Agent</translation>
    </message>
    <message>
        <source>Select two or more points on the map (the markers are dragable) using the '+' button. Then press the search symbol to start route search.</source>
        <translation>Sélectionnez au moins deux points sur la carte avec le bouton '+' (les marqueurs peuvent être déplacés). Appuyez ensuite sur le symbole de recherche pour lancer le calcul de l'itinéraire.</translation>
    </message>
    <message>
        <source>Route</source>
        <translation>Itinéraire</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Fournisseur</translation>
    </message>
    <message>
        <source>API key</source>
        <translation>Clé API</translation>
    </message>
    <message>
        <source>Get API key</source>
        <translation>Obtenir une clé API</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Avoid</source>
        <translation>Éviter</translation>
    </message>
    <message>
        <source>Disallow</source>
        <translation>Interdire</translation>
    </message>
    <message>
        <source>Prefer</source>
        <translation>Privilégier</translation>
    </message>
    <message>
        <source>Road grade strategy</source>
        <translation>Stratégie de pente</translation>
    </message>
    <message>
        <source>Cycling road factor</source>
        <translation>Facteur routes (vélo)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Optimized</source>
        <translation>Optimisé</translation>
    </message>
    <message>
        <source>No route was found. If you think that this is an error then also check the search parameters, including API keys, for validity.</source>
        <translation>Aucun itinéraire trouvé. Si vous pensez qu'il s'agit d'une erreur, vérifiez aussi la validité des paramètres de recherche, y compris les clés API.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Default track color</source>
        <translation>Couleur des traces par défaut</translation>
    </message>
    <message>
        <source>Default track width</source>
        <translation>Épaisseur des traces par défaut</translation>
    </message>
    <message>
        <source>Default route color</source>
        <translation>Couleur des itinéraires par défaut</translation>
    </message>
    <message>
        <source>Default route width</source>
        <translation>Épaisseur des itinéraires par défaut</translation>
    </message>
    <message>
        <source>Selected track color</source>
        <translation>Couleur de la trace sélectionnée</translation>
    </message>
    <message>
        <source>Selected track width</source>
        <translation>Épaisseur de la trace sélectionnée</translation>
    </message>
    <message>
        <source>Coordinate mode</source>
        <translation>Format des coordonnées</translation>
    </message>
    <message>
        <source>Temperature unit</source>
        <translation>Unité de température</translation>
    </message>
    <message>
        <source>Distance metric</source>
        <translation>Système d'unités</translation>
    </message>
    <message>
        <source>Map scalebar</source>
        <translation>Échelle de la carte</translation>
    </message>
    <message>
        <source>Map center cross</source>
        <translation>Croix au centre de la carte</translation>
    </message>
    <message>
        <source>Map coordinate info</source>
        <translation>Coordonnées sur la carte</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>Garder l'écran allumé</translation>
    </message>
    <message>
        <source>GPS min. distance</source>
        <translation>Distance GPS min.</translation>
    </message>
    <message>
        <source>GPS min. interval</source>
        <translation>Intervalle GPS min.</translation>
    </message>
    <message>
        <source>GPS COM port</source>
        <translation>Port COM du GPS</translation>
    </message>
    <message>
        <source>Webserver port</source>
        <translation>Port du serveur web</translation>
    </message>
    <message>
        <source>Require a token</source>
        <translation>Exiger un jeton</translation>
    </message>
    <message>
        <source>Address for the sending device</source>
        <translation>Adresse pour l'appareil émetteur</translation>
    </message>
    <message>
        <source>Min. GPS accuracy (meters)</source>
        <translation>Précision GPS min. (mètres)</translation>
    </message>
    <message>
        <source>Map direction icon</source>
        <translation>Icône de direction</translation>
    </message>
    <message>
        <source>Overlay opacity</source>
        <translation>Opacité des surcouches</translation>
    </message>
    <message>
        <source>Max. overlay items</source>
        <translation>Éléments de surcouche max.</translation>
    </message>
    <message>
        <source>Max. search results</source>
        <translation>Résultats de recherche max.</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Décimal</translation>
    </message>
    <message>
        <source>Decimal+direction</source>
        <translation>Décimal+direction</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Degrés</translation>
    </message>
    <message>
        <source>Degrees+direction</source>
        <translation>Degrés+direction</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>Celsius</translation>
    </message>
    <message>
        <source>Kelvin</source>
        <translation>Kelvin</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>Fahrenheit</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Métrique</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Impérial</translation>
    </message>
    <message>
        <source>Nautic</source>
        <translation>Nautique</translation>
    </message>
    <message>
        <source>Location provider</source>
        <translation>Source de localisation</translation>
    </message>
    <message>
        <source>Sensor settings</source>
        <translation>Paramètres des capteurs</translation>
    </message>
    <message>
        <source>Map tile size</source>
        <translation>Taille des tuiles</translation>
    </message>
    <message>
        <source>Map scale factor</source>
        <translation>Facteur d'échelle de la carte</translation>
    </message>
    <message>
        <source>Mapsforge tile size</source>
        <translation>Taille des tuiles Mapsforge</translation>
    </message>
    <message>
        <source>Mapsforge text scale</source>
        <translation>Échelle du texte Mapsforge</translation>
    </message>
    <message>
        <source>Mapsforge user scale</source>
        <translation>Échelle utilisateur Mapsforge</translation>
    </message>
    <message>
        <source>Heart rate</source>
        <translation>Fréquence cardiaque</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Poll other devices</source>
        <translation>Interroger d'autres appareils</translation>
    </message>
    <message>
        <source>Send own position</source>
        <translation>Envoyer ma position</translation>
    </message>
    <message>
        <source>Polling interval</source>
        <translation>Intervalle d'interrogation</translation>
    </message>
    <message>
        <source>Sending interval</source>
        <translation>Intervalle d'envoi</translation>
    </message>
    <message>
        <source>Visualize users' paths</source>
        <translation>Afficher les parcours des utilisateurs</translation>
    </message>
    <message>
        <source>Live tracking</source>
        <translation>Suivi en direct</translation>
    </message>
    <message>
        <source>Custom service</source>
        <translation>Service personnalisé</translation>
    </message>
    <message>
        <source>Polling variables:
-'{tf}': the last request UTC timestamp in seconds.

Sending variables:
-'{lat}': latitude.
-'{lon}': longitude.
-'{alt}': altitude.
-'{cad}': cadence.
-'{hf}': heart frequency.
-'{pt}': point UTC timestamp in seconds.
-'{st}': request UTC timestamp in seconds.
-'{cal}': calories (kCal).
-'{course}': course.
-'{dst}': distance (meter).
-'{speed}': speed (km/h).
-'{power}': power (Watt).
-'{temp}': temperature (°C).
-'{lightint}': light intensity (lux).
-'{hum}': humidtiy(%).
-'{ap}': air pressure (mBar).
-'{steps}': steps</source>
        <translation>Variables d'interrogation :
-'{tf}' : horodatage UTC de la dernière requête, en secondes.

Variables d'envoi :
-'{lat}' : latitude.
-'{lon}' : longitude.
-'{alt}' : altitude.
-'{cad}' : cadence.
-'{hf}' : fréquence cardiaque.
-'{pt}' : horodatage UTC du point, en secondes.
-'{st}' : horodatage UTC de la requête, en secondes.
-'{cal}' : calories (kcal).
-'{course}' : cap.
-'{dst}' : distance (mètres).
-'{speed}' : vitesse (km/h).
-'{power}' : puissance (watts).
-'{temp}' : température (°C).
-'{lightint}' : luminosité (lux).
-'{hum}' : humidité (%).
-'{ap}' : pression atmosphérique (mbar).
-'{steps}' : pas</translation>
    </message>
    <message>
        <source>Polling url</source>
        <translation>URL d'interrogation</translation>
    </message>
    <message>
        <source>Sending url</source>
        <translation>URL d'envoi</translation>
    </message>
    <message>
        <source>Start polling</source>
        <translation>Démarrer l'interrogation</translation>
    </message>
    <message>
        <source>Stop polling</source>
        <translation>Arrêter l'interrogation</translation>
    </message>
    <message>
        <source>The polling address did not answer with a list of users.</source>
        <translation>L'adresse d'interrogation n'a pas répondu par une liste d'utilisateurs.</translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation>Démarrer le suivi</translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation>Arrêter le suivi</translation>
    </message>
    <message>
        <source>Live tracking sending interval</source>
        <translation>Intervalle d'envoi du suivi en direct</translation>
    </message>
    <message>
        <source>Live tracking sending queue size</source>
        <translation>Taille de la file d'envoi du suivi en direct</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected tracks? This cannot be undone.</source>
        <translation>Voulez-vous vraiment supprimer les traces sélectionnées ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Record ambient sensors</source>
        <translation>Enregistrer les capteurs d'ambiance</translation>
    </message>
    <message>
        <source>Coordinate to clipboard</source>
        <translation>Copier les coordonnées</translation>
    </message>
    <message>
        <source>Copying files to local storage. This can take some time depending on the file size.</source>
        <translation>Copie des fichiers vers le stockage local. Selon la taille des fichiers, cela peut prendre un certain temps.</translation>
    </message>
    <message>
        <source>Error while copying file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Erreur lors de la copie du fichier '%1'. Vérifiez qu'il reste suffisamment d'espace libre.</translation>
    </message>
    <message>
        <source>Contact us</source>
        <translation>Nous contacter</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Confidentialité</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Nouveautés</translation>
    </message>
    <message>
        <source>Add photo waypoint</source>
        <translation>Ajouter un waypoint photo</translation>
    </message>
    <message>
        <source>Edit bookmark</source>
        <translation>Modifier le favori</translation>
    </message>
    <message>
        <source>Import segments as tracks</source>
        <translation>Importer les segments comme traces</translation>
    </message>
    <message>
        <source>Importing finished.</source>
        <translation>Importation terminée.</translation>
    </message>
    <message>
        <source>Show top toolbar</source>
        <translation>Afficher la barre d'outils supérieure</translation>
    </message>
    <message>
        <source>Export app database</source>
        <translation>Exporter la base de données de l'app</translation>
    </message>
    <message>
        <source>Import app database</source>
        <translation>Importer la base de données de l'app</translation>
    </message>
    <message>
        <source>After you have imported an app database the app has to be restarted.</source>
        <translation>Après l'importation d'une base de données, l'app doit être redémarrée.</translation>
    </message>
    <message>
        <source>Please restart the app now.</source>
        <translation>Veuillez redémarrer l'app maintenant.</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>Enable map popup</source>
        <translation>Activer le menu contextuel de la carte</translation>
    </message>
    <message>
        <source>Reverse route</source>
        <translation>Inverser l'itinéraire</translation>
    </message>
    <message>
        <source>Show route direction markers</source>
        <translation>Afficher les flèches de direction de l'itinéraire</translation>
    </message>
    <message>
        <source>Download elevation data</source>
        <translation>Télécharger les données d'altitude</translation>
    </message>
    <message>
        <source>Successfully downloaded elevation data for the visible map region. Depending on the map type it can be necessary to reload the map.</source>
        <translation>Les données d'altitude de la zone visible ont bien été téléchargées. Selon le type de carte, il peut être nécessaire de recharger la carte.</translation>
    </message>
    <message>
        <source>Offline hillshader</source>
        <translation>Ombrage du relief hors ligne</translation>
    </message>
    <message>
        <source>Offline relief map</source>
        <translation>Carte du relief hors ligne</translation>
    </message>
    <message>
        <source>Offline TwoWay RMap</source>
        <translation>TwoWay RMap hors ligne</translation>
    </message>
    <message>
        <source>Oruxmaps (SQLite)</source>
        <translation>Oruxmaps (SQLite)</translation>
    </message>
    <message>
        <source>Magnitude</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Switch map</source>
        <translation>Changer de carte</translation>
    </message>
    <message>
        <source>Color mode</source>
        <translation>Mode de couleur</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>linéaire</translation>
    </message>
    <message>
        <source>nearest</source>
        <translation>plus proche voisin</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Navigate here</source>
        <translation>Naviguer jusqu'ici</translation>
    </message>
    <message>
        <source>Visualize route elevation</source>
        <translation>Afficher l'altitude de l'itinéraire</translation>
    </message>
    <message>
        <source>Interpolation overlap</source>
        <translation>Chevauchement d'interpolation</translation>
    </message>
    <message>
        <source>Shading algorithm</source>
        <translation>Algorithme d'ombrage</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>Diffuse (slower)</source>
        <translation>Diffus (plus lent)</translation>
    </message>
    <message>
        <source>Hillshading</source>
        <translation>Ombrage du relief</translation>
    </message>
    <message>
        <source>Skiing</source>
        <translation>Ski</translation>
    </message>
    <message>
        <source>Backpacking</source>
        <translation>Randonnée itinérante</translation>
    </message>
    <message>
        <source>Boating</source>
        <translation>Bateau</translation>
    </message>
    <message>
        <source>Canyoning</source>
        <translation>Canyoning</translation>
    </message>
    <message>
        <source>Driving</source>
        <translation>Voiture</translation>
    </message>
    <message>
        <source>Fishing</source>
        <translation>Pêche</translation>
    </message>
    <message>
        <source>Geocaching</source>
        <translation>Géocaching</translation>
    </message>
    <message>
        <source>Paragliding</source>
        <translation>Parapente</translation>
    </message>
    <message>
        <source>Hiking</source>
        <translation>Randonnée</translation>
    </message>
    <message>
        <source>Ice skating</source>
        <translation>Patin à glace</translation>
    </message>
    <message>
        <source>Kayaking/Canoeing</source>
        <translation>Kayak/Canoë</translation>
    </message>
    <message>
        <source>Motorcycling</source>
        <translation>Moto</translation>
    </message>
    <message>
        <source>Mountainbiking</source>
        <translation>VTT</translation>
    </message>
    <message>
        <source>Offroading</source>
        <translation>Tout-terrain</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>Photographie</translation>
    </message>
    <message>
        <source>Relaxation</source>
        <translation>Détente</translation>
    </message>
    <message>
        <source>Road biking</source>
        <translation>Vélo de route</translation>
    </message>
    <message>
        <source>Climbing</source>
        <translation>Escalade</translation>
    </message>
    <message>
        <source>Roller skating</source>
        <translation>Roller</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Course à pied</translation>
    </message>
    <message>
        <source>Sailing</source>
        <translation>Voile</translation>
    </message>
    <message>
        <source>Sightseeing</source>
        <translation>Tourisme</translation>
    </message>
    <message>
        <source>Skateboarding</source>
        <translation>Skateboard</translation>
    </message>
    <message>
        <source>Snowboarding</source>
        <translation>Snowboard</translation>
    </message>
    <message>
        <source>Snowmobiling</source>
        <translation>Motoneige</translation>
    </message>
    <message>
        <source>Snowshoeing</source>
        <translation>Raquettes</translation>
    </message>
    <message>
        <source>Trail running</source>
        <translation>Trail</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>Train</translation>
    </message>
    <message>
        <source>Trekking</source>
        <translation>Trekking</translation>
    </message>
    <message>
        <source>Walking</source>
        <translation>Marche</translation>
    </message>
    <message>
        <source>Drinking water</source>
        <translation>Eau potable</translation>
    </message>
    <message>
        <source>Camp ground</source>
        <translation>Camping</translation>
    </message>
    <message>
        <source>Supermarket</source>
        <translation>Supermarché</translation>
    </message>
    <message>
        <source>Hotel</source>
        <translation>Hôtel</translation>
    </message>
    <message>
        <source>Restaurant</source>
        <translation>Restaurant</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Parking area</source>
        <translation>Parking</translation>
    </message>
    <message>
        <source>Scenic area</source>
        <translation>Point de vue</translation>
    </message>
    <message>
        <source>Summit</source>
        <translation>Sommet</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>Baignade</translation>
    </message>
    <message>
        <source>Tunnel</source>
        <translation>Tunnel</translation>
    </message>
    <message>
        <source>Error while creating local file. Make sure that there is sufficient free space on the target device.</source>
        <translation>Erreur lors de la création du fichier local. Vérifiez qu'il reste suffisamment d'espace libre sur l'appareil cible.</translation>
    </message>
    <message>
        <source>Default Mapsforge style</source>
        <translation>Style Mapsforge par défaut</translation>
    </message>
    <message>
        <source>Experimental</source>
        <translation>Expérimental</translation>
    </message>
    <message>
        <source>MBTiles map</source>
        <translation>Carte MBTiles</translation>
    </message>
    <message>
        <source>Mapsforge multi-map</source>
        <translation>Multicarte Mapsforge</translation>
    </message>
    <message>
        <source>Online overlay map</source>
        <translation>Surcouche en ligne</translation>
    </message>
    <message>
        <source>Locus SQLite map</source>
        <translation>Carte SQLite Locus</translation>
    </message>
    <message>
        <source>Screen scaling factor</source>
        <translation>Facteur d'échelle de l'écran</translation>
    </message>
    <message>
        <source>The screen scaling factor scales all controls. This is useful for instance if you need bigger buttons. A good scaling factor for getting bigger controls is '1.5'. NOTE: the application has to be restarted after changing this setting.</source>
        <translation>Le facteur d'échelle de l'écran agrandit ou réduit toutes les commandes. C'est utile par exemple si vous avez besoin de boutons plus grands. Un bon facteur pour obtenir des commandes plus grandes est '1.5'. REMARQUE : l'application doit être redémarrée après la modification de ce paramètre.</translation>
    </message>
    <message>
        <source>Always copy files to local app storage</source>
        <translation>Toujours copier les fichiers dans le stockage local de l'app</translation>
    </message>
    <message>
        <source>If checked then the following option always copies maps, overlays, etc. into the local app storage during import.</source>
        <translation>Si cette option est cochée, les cartes, surcouches, etc. sont toujours copiées dans le stockage local de l'app lors de l'importation.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Nouveau dossier</translation>
    </message>
    <message>
        <source>Remove folder</source>
        <translation>Supprimer le dossier</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be moved to the root folder.</source>
        <translation>Voulez-vous vraiment supprimer le dossier ? Tous ses éléments seront déplacés dans le dossier racine.</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be deleted. This cannot be undone!</source>
        <translation>Voulez-vous vraiment supprimer le dossier ? Tous ses éléments seront supprimés. Cette action est irréversible !</translation>
    </message>
    <message>
        <source>Remove folder only</source>
        <translation>Supprimer uniquement le dossier</translation>
    </message>
    <message>
        <source>Remove folder and content</source>
        <translation>Supprimer le dossier et son contenu</translation>
    </message>
    <message>
        <source>Getting started/Help</source>
        <translation>Premiers pas/Aide</translation>
    </message>
    <message>
        <source>Do you want to open the 'Getting Started' website with detailed instructions for loading maps, and styles?</source>
        <translation>Voulez-vous ouvrir le site « Premiers pas » avec des instructions détaillées pour charger des cartes et des styles ?</translation>
    </message>
    <message>
        <source>The database '%1' in the folder '%2' cannot be opened, so maps, tracks and waypoints can neither be shown nor saved. Make sure that the folder exists, that you may write to it and that there is sufficient free space, then start the app again.</source>
        <translation>La base de données '%1' du dossier '%2' ne peut pas être ouverte : les cartes, les traces et les points de passage ne peuvent être ni affichés ni enregistrés. Vérifiez que le dossier existe, que vous pouvez y écrire et qu'il reste suffisamment d'espace libre, puis redémarrez l'application.</translation>
    </message>
    <message>
        <source>The database '%1' in the folder '%2' can be read but not changed, so nothing you change will be saved. Make sure that you may write to the file and its folder, then start the app again.</source>
        <translation>La base de données '%1' du dossier '%2' peut être lue mais pas modifiée : aucune de vos modifications ne sera enregistrée. Vérifiez que vous pouvez écrire dans le fichier et dans son dossier, puis redémarrez l'application.</translation>
    </message>
    <message>
        <source>The backup '%1' in the folder '%2' was not restored: it is not a database of this version of the app, or it is damaged. Your database was left unchanged. Delete the backup or replace it with a sound one; it is tried again at every start.</source>
        <translation>La sauvegarde '%1' du dossier '%2' n'a pas été restaurée : ce n'est pas une base de données de cette version de l'application, ou elle est endommagée. Votre base de données n'a pas été modifiée. Supprimez la sauvegarde ou remplacez-la par une sauvegarde intacte ; elle est réessayée à chaque démarrage.</translation>
    </message>
    <message>
        <source>The backup '%1' in the folder '%2' could not be put in place of your database, which was left unchanged. Make sure that you may write to the folder, then start the app again.</source>
        <translation>La sauvegarde '%1' du dossier '%2' n'a pas pu remplacer votre base de données, qui n'a pas été modifiée. Vérifiez que vous pouvez écrire dans le dossier, puis redémarrez l'application.</translation>
    </message>
    <message>
        <source>Your database was restored from the backup. The previous database was kept as '%1' in the folder '%2'.</source>
        <translation>Votre base de données a été restaurée à partir de la sauvegarde. L'ancienne base de données a été conservée sous le nom '%1' dans le dossier '%2'.</translation>
    </message>
    <message>
        <source>Raster maps subtile count</source>
        <translation>Nombre de sous-tuiles (cartes raster)</translation>
    </message>
    <message>
        <source>The subtile count specifies the number of lower zoom level tiles which are used for stitching non-existing higher level tiles. A higher number results in slower processing while a lower number leads to more incomplete high zoom level tiles.</source>
        <translation>Le nombre de sous-tuiles indique combien de tuiles d'un niveau de zoom inférieur sont utilisées pour assembler les tuiles manquantes de niveau supérieur. Un nombre plus élevé ralentit le traitement, tandis qu'un nombre plus faible laisse davantage de tuiles incomplètes aux niveaux de zoom élevés.</translation>
    </message>
    <message>
        <source>System file picker</source>
        <translation>Sélecteur de fichiers du système</translation>
    </message>
    <message>
        <source>Internal file picker</source>
        <translation>Sélecteur de fichiers intégré</translation>
    </message>
    <message>
        <source>There are different means to import files into the app:</source>
        <translation>Il existe plusieurs moyens d'importer des fichiers dans l'app :</translation>
    </message>
    <message>
        <source>Wifi upload</source>
        <translation>Transfert Wi-Fi</translation>
    </message>
    <message>
        <source>The Wifi uploader can be used for uploading files over Wifi in the app.</source>
        <translation>Le transfert Wi-Fi permet d'envoyer des fichiers vers l'app par Wi-Fi.</translation>
    </message>
    <message>
        <source>iTunes File Sharing</source>
        <translation>Partage de fichiers iTunes</translation>
    </message>
    <message>
        <source>iTunes file sharing can be used for copying files to the app using iTunes.</source>
        <translation>Le partage de fichiers iTunes permet de copier des fichiers vers l'app avec iTunes.</translation>
    </message>
    <message>
        <source>File sharing help</source>
        <translation>Aide sur le partage de fichiers</translation>
    </message>
    <message>
        <source>iOS Open in</source>
        <translation>« Ouvrir dans » d'iOS</translation>
    </message>
    <message>
        <source>The iOS open in feature allows you to import files from other apps.</source>
        <translation>La fonction « Ouvrir dans » d'iOS permet d'importer des fichiers depuis d'autres apps.</translation>
    </message>
    <message>
        <source>iOS Open in help</source>
        <translation>Aide sur « Ouvrir dans » d'iOS</translation>
    </message>
    <message>
        <source>Load selected</source>
        <translation>Charger la sélection</translation>
    </message>
    <message>
        <source>Create subfolder for segments</source>
        <translation>Créer un sous-dossier pour les segments</translation>
    </message>
    <message>
        <source>Use plain Garmin symbols</source>
        <translation>Utiliser les symboles Garmin simples</translation>
    </message>
    <message>
        <source>Do you really want to stop recording?</source>
        <translation>Voulez-vous vraiment arrêter l'enregistrement ?</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Remove selected from map</source>
        <translation>Retirer la sélection de la carte</translation>
    </message>
    <message>
        <source>Edit selected</source>
        <translation>Modifier la sélection</translation>
    </message>
    <message>
        <source>Export selected</source>
        <translation>Exporter la sélection</translation>
    </message>
    <message>
        <source>Merge selected</source>
        <translation>Fusionner la sélection</translation>
    </message>
    <message>
        <source>Track export format</source>
        <translation>Format d'exportation des traces</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>It is recommended to restart the app after changing the language.</source>
        <translation>Il est recommandé de redémarrer l'app après avoir changé de langue.</translation>
    </message>
    <message>
        <source>Show route distance markers</source>
        <translation>Afficher les bornes de distance de l'itinéraire</translation>
    </message>
    <message>
        <source>Route distance marker interval</source>
        <translation>Intervalle des bornes de distance</translation>
    </message>
    <message>
        <source>Routing</source>
        <translation>Guidage</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Hauteur de voix</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Voix</translation>
    </message>
    <message>
        <source>Voice name</source>
        <translation>Nom de la voix</translation>
    </message>
    <message>
        <source>Note: voice commands are only spoken when the screen is unlocked and turned on.</source>
        <translation>Remarque : les instructions vocales ne sont annoncées que lorsque l'écran est allumé et déverrouillé.</translation>
    </message>
    <message>
        <source>Close to waypoint '%1'.</source>
        <translation>Proche du waypoint '%1'.</translation>
    </message>
    <message>
        <source>Route range left!</source>
        <translation>Sortie du couloir de l'itinéraire !</translation>
    </message>
    <message>
        <source>Turn left in '%1'.</source>
        <translation>Dans '%1', tournez à gauche.</translation>
    </message>
    <message>
        <source>Turn right in '%1'.</source>
        <translation>Dans '%1', tournez à droite.</translation>
    </message>
    <message>
        <source>Max. alert count</source>
        <translation>Nombre max. d'alertes</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Route range</source>
        <translation>Couloir de l'itinéraire</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>To</source>
        <translation>À</translation>
    </message>
    <message>
        <source>Alert interval</source>
        <translation>Intervalle des alertes</translation>
    </message>
    <message>
        <source>Turn alert distance</source>
        <translation>Distance d'alerte de virage</translation>
    </message>
    <message>
        <source>Use sound</source>
        <translation>Utiliser un son</translation>
    </message>
    <message>
        <source>Select sound</source>
        <translation>Choisir un son</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Turn left</source>
        <translation>Tourner à gauche</translation>
    </message>
    <message>
        <source>Turn right</source>
        <translation>Tourner à droite</translation>
    </message>
    <message>
        <source>Range left</source>
        <translation>Sortie du couloir</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Turn detection threshold (degrees)</source>
        <translation>Seuil de détection des virages (degrés)</translation>
    </message>
    <message>
        <source>Use instructions stored in route</source>
        <translation>Utiliser les instructions de l'itinéraire</translation>
    </message>
    <message>
        <source>No speech engine is installed: the alerts are shown as messages instead of being spoken.</source>
        <translation>Aucun moteur de synthèse vocale n'est installé : les alertes sont affichées sous forme de messages au lieu d'être prononcées.</translation>
    </message>
    <message>
        <source>Authenticating</source>
        <translation>Authentification</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Envoi</translation>
    </message>
    <message>
        <source>Uploading data (%1)</source>
        <translation>Envoi des données (%1)</translation>
    </message>
    <message>
        <source>The track could not be uploaded. Make sure that you are connected to the internet.</source>
        <translation>La trace n'a pas pu être envoyée. Vérifiez que vous êtes connecté à Internet.</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Strava</source>
        <translation>Strava</translation>
    </message>
    <message>
        <source>Client id</source>
        <translation>ID client</translation>
    </message>
    <message>
        <source>Client secret</source>
        <translation>Secret client</translation>
    </message>
    <message>
        <source>The activity upload is not configured: enter the client id and the client secret of your registration with the service.</source>
        <translation>L'envoi d'activités n'est pas configuré : saisissez l'ID client et le secret client de votre inscription auprès du service.</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privé</translation>
    </message>
    <message>
        <source>Commute</source>
        <translation>Trajet domicile-travail</translation>
    </message>
    <message>
        <source>Activity type</source>
        <translation>Type d'activité</translation>
    </message>
    <message>
        <source>High quality raster rendering</source>
        <translation>Rendu raster haute qualité</translation>
    </message>
    <message>
        <source>Import file</source>
        <translation>Importer un fichier</translation>
    </message>
    <message>
        <source>Multi-window mode (restart required)</source>
        <translation>Mode multifenêtre (redémarrage requis)</translation>
    </message>
    <message>
        <source>Drag to unlock</source>
        <translation>Glisser pour déverrouiller</translation>
    </message>
    <message>
        <source>Screen lock</source>
        <translation>Verrouillage de l'écran</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Loupe</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>User manual</source>
        <translation>Manuel d'utilisation</translation>
    </message>
    <message>
        <source>Show routing dialog when recording</source>
        <translation>Afficher le guidage au début de l'enregistrement</translation>
    </message>
    <message>
        <source>Howto videos</source>
        <translation>Vidéos tutoriels</translation>
    </message>
    <message>
        <source>Limit map zoom level to min/max</source>
        <translation>Limiter le zoom au min./max. de la carte</translation>
    </message>
    <message>
        <source>Auto controls fade out time</source>
        <translation>Masquage auto. des commandes</translation>
    </message>
    <message>
        <source>Auto screen lock time</source>
        <translation>Verrouillage auto. de l'écran</translation>
    </message>
    <message>
        <source>All maps</source>
        <translation>Toutes les cartes</translation>
    </message>
    <message>
        <source>Offline maps</source>
        <translation>Cartes hors ligne</translation>
    </message>
    <message>
        <source>Online maps</source>
        <translation>Cartes en ligne</translation>
    </message>
    <message>
        <source>Is overlay</source>
        <translation>Est une surcouche</translation>
    </message>
    <message>
        <source>Cluster overlays</source>
        <translation>Regrouper les surcouches</translation>
    </message>
    <message>
        <source>Moveable</source>
        <translation>Déplaçable</translation>
    </message>
    <message>
        <source>Restore default settings</source>
        <translation>Restaurer les paramètres par défaut</translation>
    </message>
    <message>
        <source>Track opacity</source>
        <translation>Opacité des traces</translation>
    </message>
    <message>
        <source>Show top toolbar handle</source>
        <translation>Afficher la poignée de la barre supérieure</translation>
    </message>
    <message>
        <source>Show bottom toolbar handle</source>
        <translation>Afficher la poignée de la barre inférieure</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>Thème clair</translation>
    </message>
    <message>
        <source>Theme accent color</source>
        <translation>Couleur d'accentuation</translation>
    </message>
    <message>
        <source>Front button color</source>
        <translation>Couleur des boutons</translation>
    </message>
    <message>
        <source>Show magnetic compass</source>
        <translation>Afficher la boussole magnétique</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>Code PIN</translation>
    </message>
    <message>
        <source>The advanced settings should not be changed unless you want to use an existing user token or track token.</source>
        <translation>Ne modifiez les paramètres avancés que si vous souhaitez utiliser un jeton utilisateur ou un jeton de trace existant.</translation>
    </message>
    <message>
        <source>User token</source>
        <translation>Jeton utilisateur</translation>
    </message>
    <message>
        <source>Track token</source>
        <translation>Jeton de trace</translation>
    </message>
    <message>
        <source>Show track on website</source>
        <translation>Afficher la trace sur le site web</translation>
    </message>
    <message>
        <source>Number of retries</source>
        <translation>Nombre de tentatives</translation>
    </message>
    <message>
        <source>No valid position is available at the moment.</source>
        <translation>Aucune position valide n'est disponible pour le moment.</translation>
    </message>
    <message>
        <source>Current position to live tracking</source>
        <translation>Position actuelle au suivi en direct</translation>
    </message>
    <message>
        <source>Live tracking mode</source>
        <translation>Mode de suivi en direct</translation>
    </message>
    <message>
        <source>Sampling method</source>
        <translation>Méthode d'échantillonnage</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Submit pending now</source>
        <translation>Envoyer les éléments en attente</translation>
    </message>
    <message>
        <source>All pending jobs have been scheduled for upload.</source>
        <translation>Tous les envois en attente ont été planifiés.</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>Non précisé</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Puits</translation>
    </message>
    <message>
        <source>Alpine brook</source>
        <translation>Torrent</translation>
    </message>
    <message>
        <source>Brook</source>
        <translation>Ruisseau</translation>
    </message>
    <message>
        <source>Water tap</source>
        <translation>Robinet</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Move to top</source>
        <translation>Placer en haut</translation>
    </message>
    <message>
        <source>Here the app settings can be exported and imported (e.g. for manual backups).</source>
        <translation>Ici, vous pouvez exporter et importer les paramètres de l'app (p. ex. pour une sauvegarde manuelle).</translation>
    </message>
    <message>
        <source>Passwords, PINs and access tokens of the online services are not part of exported settings; an import keeps the ones stored here.</source>
        <translation>Les mots de passe, codes PIN et jetons d'accès des services en ligne ne font pas partie des paramètres exportés ; une importation conserve ceux enregistrés ici.</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Exporter les paramètres</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Importer les paramètres</translation>
    </message>
    <message>
        <source>The settings have been successfully imported. It is recommended to restart (kill) the app now.</source>
        <translation>Les paramètres ont bien été importés. Il est recommandé de redémarrer (fermer complètement) l'app maintenant.</translation>
    </message>
    <message>
        <source>Please select your preferred settings. All settings can also be changed later in the settings menu.</source>
        <translation>Choisissez vos paramètres préférés. Tous les paramètres peuvent être modifiés plus tard dans le menu Paramètres.</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>Alternative map mouse mode</source>
        <translation>Mode souris alternatif pour la carte</translation>
    </message>
    <message>
        <source>Automatic map switching</source>
        <translation>Changement de carte automatique</translation>
    </message>
    <message>
        <source>Include for automatic map switching</source>
        <translation>Inclure dans le changement de carte automatique</translation>
    </message>
    <message>
        <source>High accuracy mode (consumes much battery)</source>
        <translation>Mode haute précision (consomme beaucoup de batterie)</translation>
    </message>
    <message>
        <source>Use background downloader</source>
        <translation>Télécharger en arrière-plan</translation>
    </message>
    <message>
        <source>Vordanthis map package</source>
        <translation>Pack de cartes Vordanthis</translation>
    </message>
    <message>
        <source>Distance marker start</source>
        <translation>Départ des bornes de distance</translation>
    </message>
    <message>
        <source>Current position</source>
        <translation>Position actuelle</translation>
    </message>
    <message>
        <source>Selected position</source>
        <translation>Position sélectionnée</translation>
    </message>
    <message>
        <source>Route start position</source>
        <translation>Départ de l'itinéraire</translation>
    </message>
    <message>
        <source>Show waypoint names</source>
        <translation>Afficher le nom des waypoints</translation>
    </message>
    <message>
        <source>3D Map Snapshot</source>
        <translation>Vue 3D de la carte</translation>
    </message>
    <message>
        <source>Moving speed factor</source>
        <translation>Vitesse de déplacement</translation>
    </message>
    <message>
        <source>Height display factor</source>
        <translation>Exagération du relief</translation>
    </message>
    <message>
        <source>Waypoint marker size</source>
        <translation>Taille des marqueurs de waypoint</translation>
    </message>
    <message>
        <source>New track (remove last from map)</source>
        <translation>Nouvelle trace (retirer la dernière de la carte)</translation>
    </message>
    <message>
        <source>What's here?</source>
        <translation>Qu'y a-t-il ici ?</translation>
    </message>
    <message>
        <source>Reverse geo-code mode</source>
        <translation>Mode de géocodage inverse</translation>
    </message>
    <message>
        <source>Map or provider</source>
        <translation>Carte ou fournisseur</translation>
    </message>
    <message>
        <source>Map only</source>
        <translation>Carte uniquement</translation>
    </message>
    <message>
        <source>Provider only</source>
        <translation>Fournisseur uniquement</translation>
    </message>
    <message>
        <source>Reverse geo-code provider</source>
        <translation>Fournisseur de géocodage inverse</translation>
    </message>
    <message>
        <source>Reverse geo-code ways</source>
        <translation>Géocodage inverse des voies</translation>
    </message>
    <message>
        <source>Reverse geo-code POIs</source>
        <translation>Géocodage inverse des POI</translation>
    </message>
    <message>
        <source>Show altitude data on map</source>
        <translation>Afficher l'altitude sur la carte</translation>
    </message>
    <message>
        <source>Stop tracking when map touched</source>
        <translation>Arrêter le suivi en touchant la carte</translation>
    </message>
    <message>
        <source>Stop compass and tracking when in background</source>
        <translation>Arrêter la boussole et le suivi en arrière-plan</translation>
    </message>
    <message>
        <source>Set map center here</source>
        <translation>Définir le centre de la carte ici</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Définir</translation>
    </message>
    <message>
        <source>Coordinate projection</source>
        <translation>Projection des coordonnées</translation>
    </message>
    <message>
        <source>Enter the coordinate projection name:</source>
        <translation>Saisissez le nom de la projection des coordonnées :</translation>
    </message>
    <message>
        <source>The given coordinate projection was not found.</source>
        <translation>La projection des coordonnées indiquée est introuvable.</translation>
    </message>
    <message>
        <source>Map tiles could not be loaded from %1: %2.</source>
        <comment>%1 is a host name, %2 the reason (one of the failure texts below).</comment>
        <translation>Les tuiles de la carte n'ont pas pu être chargées depuis %1 : %2.</translation>
    </message>
    <message>
        <source>%1 could not be loaded from %2: %3.</source>
        <comment>%1 is the overlay's name, %2 a host name, %3 the reason (one of the failure texts below).</comment>
        <translation>%1 n'a pas pu être chargé depuis %2 : %3.</translation>
    </message>
    <message>
        <source>host not found</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>serveur introuvable</translation>
    </message>
    <message>
        <source>connection refused</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>connexion refusée</translation>
    </message>
    <message>
        <source>time-out</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>délai dépassé</translation>
    </message>
    <message>
        <source>HTTP error %1</source>
        <comment>Reason of a failed download, ends a sentence; %1 is the HTTP status code.</comment>
        <translation>erreur HTTP %1</translation>
    </message>
    <message>
        <source>the server answered with an error</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>le serveur a répondu par une erreur</translation>
    </message>
    <message>
        <source>the answer is no image</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>la réponse n'est pas une image</translation>
    </message>
    <message>
        <source>network error</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>erreur réseau</translation>
    </message>
    <message>
        <source>the transfer stalled</source>
        <comment>Reason of a failed download, ends a sentence: the server sent too little for too long.</comment>
        <translation>le transfert est bloqué</translation>
    </message>
    <message>
        <source>Unknown file type: %1.</source>
        <comment>%1 is a file name, or several separated by commas.</comment>
        <translation>Type de fichier inconnu : %1.</translation>
    </message>
    <message>
        <source>The elevation file %1 was copied to the folder %2.</source>
        <translation>Le fichier d'altitude %1 a été copié dans le dossier %2.</translation>
    </message>
    <message>
        <source>The elevation file %1 could not be copied to the folder %2.</source>
        <translation>Le fichier d'altitude %1 n'a pas pu être copié dans le dossier %2.</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <comment>%1 is the path of the written file.</comment>
        <translation>Enregistré sous %1.</translation>
    </message>
    <message>
        <source>This version has no 3D map view.</source>
        <translation>Cette version n'a pas de vue 3D de la carte.</translation>
    </message>
    <message>
        <source>%1 cannot send positions: it has no address to send them to.</source>
        <comment>%1 is the name of a live-tracking service.</comment>
        <translation>%1 ne peut pas envoyer de positions : il n'a aucune adresse où les envoyer.</translation>
    </message>
    <message>
        <source>%1 cannot send positions: there is no position source. Choose one in the sensor settings.</source>
        <comment>%1 is the name of a live-tracking service.</comment>
        <translation>%1 ne peut pas envoyer de positions : il n'y a aucune source de position. Choisissez-en une dans les réglages des capteurs.</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Adresse du serveur</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the server's address in the field &quot;%2&quot; of its settings on the live tracking page.</source>
        <comment>%1 is the name of a live-tracking service, %2 the label of its address field.</comment>
        <translation>Aucune adresse n'est définie pour %1. Saisissez l'adresse du serveur dans le champ « %2 » de ses réglages sur la page de suivi en direct.</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the server's address in the field &quot;%2&quot; of this form.</source>
        <comment>%1 is the name of the track-sharing service, %2 the label of its address field.</comment>
        <translation>Aucune adresse n'est définie pour %1. Saisissez l'adresse du serveur dans le champ « %2 » de ce formulaire.</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the service's address in the field &quot;%2&quot; of the overlay's properties on the overlay page.</source>
        <comment>%1 is the name of the drinking-water service, %2 the label of its address field.</comment>
        <translation>Aucune adresse n'est définie pour %1. Saisissez l'adresse du service dans le champ « %2 » des propriétés de la surcouche sur la page des surcouches.</translation>
    </message>
    <message>
        <source>Error while extracting file '%1': it holds more than %2 files.</source>
        <comment>%1 is a file name, %2 the most files such an archive may hold.</comment>
        <translation>Erreur lors de l'extraction du fichier '%1' : il contient plus de %2 fichiers.</translation>
    </message>
</context>
</TS>
