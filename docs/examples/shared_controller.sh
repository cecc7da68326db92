# One controller, three programs: a controller process (zelto-simd), the
# console moving X through it, a Python script reading where X stands and
# moving it on, and the console again, by the environment variable.
set -e
dir=$(mktemp -d)
address="unix:$dir/controller.sock"
zelto-simd --listen "$address" > "$dir/listening" &
simd=$!
trap 'kill $simd; wait $simd; rm -rf "$dir"' EXIT
until grep -qs listening "$dir/listening"; do kill -0 $simd; sleep 0.1; done

# The console, by its option
zelto-console -q --controller "$address" <<'EOF'
ENABLE X
MOVEABS X 10 20
.wait X
EOF

# Python, by connect's argument: the same axes, X where the console left it
/usr/bin/python3 - "$address" <<'EOF'
import sys
import zelto

with zelto.connect(controller=sys.argv[1]) as c:
    print(f"Python: X at {c.position('X'):g}, enabled: {c.execute('$return = ENABLED(X)'):g}")
    c.move_inc("X", 5, 20, wait=True)
EOF

# Any program, by the environment variable
export ZELTO_SIM_CONTROLLER="$address"
echo '.status PositionFeedback X' | zelto-console -q
