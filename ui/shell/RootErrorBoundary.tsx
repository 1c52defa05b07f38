import { Component, type ReactNode } from 'react';

// The last catch: the whole page shows the error until it is reloaded.
export class RootErrorBoundary extends Component<{ children?: ReactNode }, { error: Error | null }> {
  state = { error: null as Error | null };

  static getDerivedStateFromError(error: Error) {
    return { error };
  }

  render() {
    const { error } = this.state;
    if (!error) return this.props.children;
    return (
      <div style={{ padding: 32, fontFamily: 'monospace', color: '#DC2626' }}>
        <h1>Runtime Error</h1>
        <pre style={{ whiteSpace: 'pre-wrap', fontSize: 13 }}>{`${error.message}\n\n${error.stack ?? ''}`}</pre>
      </div>
    );
  }
}
