press enter
until SceneNo=3,Step=2
expect Sound=se\footsteps.wav # trailing comment
tick -1
bogus 1
