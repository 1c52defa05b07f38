export default {
  code: 'ATVSLD',
  nameVi: 'An toàn vệ sinh lao động',
  nameEn: 'OSH',
  retired: [2],
  groups: [
    {
      label: 'Tổ chức và trách nhiệm ATVSLĐ',
      items: [
        ['Bộ phận hoặc cán bộ phụ trách ATVSLĐ được bổ nhiệm bằng văn bản, có chức năng, nhiệm vụ rõ ràng', 'An OSH department or officer is appointed in writing with clearly defined duties'],
        ['Hội đồng ATVSLĐ cơ sở được thành lập (nếu thuộc diện) và họp định kỳ, có biên bản', 'The OSH council is set up where required and meets regularly, with minutes'],
        ['Trách nhiệm ATVSLĐ của người quản lý các cấp được phân công trong quy chế hoặc bản mô tả công việc', 'OSH duties of managers at every level are assigned in internal rules or job descriptions'],
      ],
    },
    {
      label: 'Kế hoạch và kiểm soát rủi ro',
      items: [
        ['Kế hoạch ATVSLĐ năm được lập, phê duyệt và theo dõi tiến độ thực hiện', 'The annual OSH plan is drawn up, approved and tracked'],
        ['Đánh giá nguy cơ rủi ro được thực hiện cho từng công đoạn, vị trí làm việc và cập nhật khi có thay đổi', 'Risk assessments cover every process step and workstation and are updated when things change'],
        ['Biện pháp kiểm soát các rủi ro mức cao được triển khai và kiểm tra hiệu quả', 'Controls for high risks are in place and checked for effectiveness'],
        ['Danh mục văn bản pháp luật ATVSLĐ áp dụng được cập nhật và đánh giá sự tuân thủ', 'The register of applicable OSH law is kept up to date and compliance is evaluated'],
      ],
    },
    {
      label: 'Kiểm tra và cải tiến',
      items: [
        ['Tự kiểm tra ATVSLĐ định kỳ theo kế hoạch; phát hiện được ghi nhận và khắc phục đúng hạn', 'Regular OSH self-inspections follow a plan; findings are recorded and closed on time'],
        ['Nội quy, quy trình làm việc an toàn được ban hành, phổ biến và niêm yết tại vị trí làm việc', 'Safety rules and safe work procedures are issued, explained and posted at the workstations'],
        ['Người lao động được thông tin về rủi ro và có kênh phản ánh, kiến nghị về ATVSLĐ', 'Workers are informed of the risks and have a channel to raise OSH concerns'],
      ],
    },
  ],
};
