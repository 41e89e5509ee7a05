# Start-up and a while of whatever follows it.
state start.json
tick 300
