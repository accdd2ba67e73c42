// The window-free logic of the tables view lives in this folder.
