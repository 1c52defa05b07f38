import { Badge } from '../../components/Badge';
import type { BadgeTone } from '../../assessment/checklist';
import { stripCatalogPrefix } from '../../reports/utils';

export interface TreeNode {
  id: string;
  kind: 'part' | 'category';
  code: string;
  depth: number;
  icon: string | null;
  label: string;
  badge: string;
  tone: BadgeTone;
  children: TreeNode[];
}

interface TreeProps {
  nodes: TreeNode[];
  selectedId: string | null;
  expandedId: string | null;
  onChoose: (node: TreeNode) => void;
}

function TreeItem({ node, selectedId, expandedId, onChoose }: TreeProps & { node: TreeNode }) {
  const hasChildren = node.children.length > 0;
  const open = hasChildren && node.id === expandedId;
  return (
    <li role="treeitem" aria-expanded={hasChildren ? open : undefined} aria-selected={node.id === selectedId}>
      <button
        type="button"
        className={`nav-tree__row${node.id === selectedId ? ' selected' : ''}`}
        style={{ paddingLeft: 12 + 16 * node.depth }}
        data-node={node.id}
        onClick={() => onChoose(node)}
      >
        {hasChildren ? (
          <span className={`nav-tree__chevron${open ? ' open' : ''}`}>▶</span>
        ) : (
          <span className="nav-tree__spacer" />
        )}
        {node.icon && <span className="nav-tree__icon">{node.icon}</span>}
        <span className="nav-tree__label">{stripCatalogPrefix(node.label)}</span>
        <Badge variant={node.tone}>{node.badge}</Badge>
      </button>
      {open && (
        <ul role="group" className="nav-tree__group">
          {node.children.map((child) => (
            <TreeItem key={child.id} node={child} nodes={[]} selectedId={selectedId} expandedId={expandedId} onChoose={onChoose} />
          ))}
        </ul>
      )}
    </li>
  );
}

export function NavigatorTree(props: TreeProps) {
  return (
    <ul role="tree" className="nav-tree">
      {props.nodes.map((node) => (
        <TreeItem key={node.id} {...props} node={node} />
      ))}
    </ul>
  );
}
